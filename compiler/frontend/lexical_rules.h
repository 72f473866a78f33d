// The lexical rules, one matcher each. A matcher is given the text from the
// current point on (UTF-8, never empty) and returns the length in bytes of
// the longest prefix its rule accepts there, with what that prefix yields.
// The scanner takes the longest of all; on equal lengths the rule listed
// first here wins. Only comments take characters beyond ASCII, so a
// matcher may read the text byte by byte: no byte of a longer character is
// an ASCII one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "frontend/token.h"

namespace Tokens {

using Chars = std::string_view;

// Nothing (length 0), an item to skip, or a token's kind and value. The
// value of a text token (Sym, Ide, Op) is its matched text, which the
// scanner makes for the winning match only: the matchers leave it empty.
struct RuleMatch {
  size_t length = 0;
  bool skip = false;
  TokenKind kind = TokenKind::Err;
  TokValue value;
};

RuleMatch matchLineComment(Chars s);
// unclosedBefore: some earlier block comment of the same text ran to its end
// unclosed; the matcher sets it when this one does.
RuleMatch matchBlockComment(Chars s, bool& unclosedBefore);
// A keyword, an operator word ("div", "mod", either with ".i" or ".n") or
// an identifier, for text that starts with a letter: the longest, and on
// equal lengths the first of these.
RuleMatch matchWord(Chars s);
RuleMatch matchNumber(Chars s);
RuleMatch matchCharLiteral(Chars s);
RuleMatch matchStringLiteral(Chars s);
RuleMatch matchSymbol(Chars s);
// An identifier that starts with "_" (words are matchWord's).
RuleMatch matchIdentifier(Chars s);
RuleMatch matchOperator(Chars s);

// The first n bytes of s, all ASCII, as text.
inline std::string asciiText(Chars s, size_t n) { return std::string(s.substr(0, n)); }
// Whether a token of the kind has its matched text as its value.
inline bool isTextKind(TokenKind k) { return k == TokenKind::Sym || k == TokenKind::Ide || k == TokenKind::Op; }
// The byte at i as a character code (an ASCII character, or a byte of a
// longer character, which no class but the comments' takes).
inline char32_t byteAt(Chars s, size_t i) { return static_cast<unsigned char>(s[i]); }

}  // namespace Tokens
