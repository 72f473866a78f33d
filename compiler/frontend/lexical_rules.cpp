// Comments, words, symbols and operators (the scanner skips white space).
#include "frontend/lexical_rules.h"

#include "frontend/lexicon.h"

namespace Tokens {

namespace {

bool startsWith(Chars s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Length of the run of characters of a class from index i on.
template <class Pred>
size_t runFrom(Chars s, size_t i, Pred inClass) {
  size_t j = i;
  while (j < s.size() && inClass(byteAt(s, j))) ++j;
  return j - i;
}

// A letter and the identifier characters after it; 0 if s starts otherwise.
size_t wordLength(Chars s) { return isLetter(byteAt(s, 0)) ? 1 + runFrom(s, 1, isIdentChar) : 0; }

RuleMatch skipped(size_t n) { return {n, true, TokenKind::Err, {}}; }

RuleMatch textToken(TokenKind kind, size_t n) { return {n, false, kind, {}}; }

// "div" or "mod", with ".i" or ".n" after it: its length, 0 if s starts
// otherwise.
size_t operatorWordLength(Chars s) {
  if ((s[0] != 'd' || !startsWith(s, "div")) && (s[0] != 'm' || !startsWith(s, "mod"))) return 0;
  bool typed = startsWith(s.substr(3), ".i") || startsWith(s.substr(3), ".n");
  return typed ? 5 : 3;
}

}  // namespace

RuleMatch matchLineComment(Chars s) {
  if (!startsWith(s, "--")) return {};
  return skipped(2 + runFrom(s, 2, [](char32_t c) { return c != '\n'; }));
}

// After "{-" the text is read in steps: a dash and the character after it, or
// any other single character; a dash that begins a step and has "}" after it
// closes the comment. Once some comment has run to the end of the text, a
// later one that reads past its first non-dash character is in step with
// that one from there on, so it cannot close either: the search stops there.
RuleMatch matchBlockComment(Chars s, bool& unclosedBefore) {
  if (!startsWith(s, "{-")) return {};
  size_t i = 2;
  while (i < s.size()) {
    bool dash = s[i] == '-';
    bool next = i + 1 < s.size();
    if (dash && next && s[i + 1] == '}') return skipped(i + 2);
    bool nonDashRead = !dash || (next && s[i + 1] != '-');
    i += dash ? 2 : 1;
    if (unclosedBefore && nonDashRead) break;
  }
  unclosedBefore = true;
  return {};
}

// The word is measured once: a keyword spans all of it, an identifier too.
RuleMatch matchWord(Chars s) {
  size_t n = wordLength(s), op = operatorWordLength(s);
  if (std::optional<TokenKind> kind = keywordKind(s.substr(0, n)); kind && n >= op) return {n, false, *kind, {}};
  return op >= n ? textToken(TokenKind::Op, op) : textToken(TokenKind::Ide, n);
}

RuleMatch matchSymbol(Chars s) {
  for (size_t n : {2, 1})
    if (s.size() >= n && isSymbol(s.substr(0, n))) return textToken(TokenKind::Sym, n);
  return {};
}

RuleMatch matchIdentifier(Chars s) {
  if (s.empty() || s[0] != '_') return {};
  size_t n = 1 + runFrom(s, 1, isIdentChar);
  if (n == 1) return {};
  return textToken(TokenKind::Ide, n);
}

// Operator and dot characters, then letters if the run ends in a dot and is
// at least two characters long (the type suffix of "+.i").
RuleMatch matchOperator(Chars s) {
  size_t n = runFrom(s, 0, [](char32_t c) { return isOperatorChar(c) || c == '.'; });
  if (n == 0) return {};
  if (n >= 2 && s[n - 1] == '.') n += runFrom(s, n, isLetter);
  return textToken(TokenKind::Op, n);
}

}  // namespace Tokens
