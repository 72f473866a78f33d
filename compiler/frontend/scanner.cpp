#include "frontend/scanner.h"

#include <utility>

#include "frontend/lexical_rules.h"
#include "frontend/lexicon.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"

namespace Tokens {

namespace {

// The longest prefix that any rule accepts; on equal lengths the earlier rule.
// Only the rules that can start with the first byte are tried; the text
// starts with no white space.
RuleMatch longestMatch(Chars s, bool& unclosedComment) {
  char32_t first = byteAt(s, 0);
  if (isDigit(first)) return matchNumber(s);
  RuleMatch best;
  auto consider = [&best](RuleMatch m) {
    if (m.length > best.length) best = std::move(m);
  };
  if (isLetter(first)) {
    consider(matchKeyword(s));
    consider(matchOperatorWord(s));
    consider(matchIdentifier(s));
    return best;
  }
  if (first == '-') consider(matchLineComment(s));
  if (first == '{') consider(matchBlockComment(s, unclosedComment));
  if (first == '-' || first == '(') consider(matchNumber(s));
  if (first == '\'') consider(matchCharLiteral(s));
  if (first == '"') consider(matchStringLiteral(s));
  consider(matchSymbol(s));
  if (first == '_') consider(matchIdentifier(s));
  if (isOperatorChar(first) || first == '.') consider(matchOperator(s));
  return best;
}

}  // namespace

Scanner::Scanner(std::string text) : text_(std::move(text)) {}

std::optional<Token> Scanner::next() {
  while (at_ < text_.size()) {
    // White space is skipped before any other rule is tried: none of them
    // takes its first character.
    if (isWhiteSpace(byteAt(text_, at_))) {
      advance(matchWhiteSpace(Chars(text_).substr(at_)).length);
      continue;
    }
    RuleMatch m = longestMatch(Chars(text_).substr(at_), unclosedComment_);
    if (m.length == 0) orvo::fatal("lexical error");
    TokenPosition start = pos_;
    advance(m.length);
    if (!m.skip) return Token{m.kind, start, std::move(m.value)};
  }
  return std::nullopt;
}

// A character beyond ASCII counts as one, however many bytes it takes (and
// a byte that begins none counts as one): as orvo::decodeUtf8 reads them.
void Scanner::advance(size_t bytes) {
  for (size_t end = at_ + bytes; at_ < end;) {
    if (static_cast<unsigned char>(text_[at_]) < 0x80) {
      pos_ = advancePosition(pos_, static_cast<unsigned char>(text_[at_++]));
      continue;
    }
    size_t run = at_;
    while (run < end && static_cast<unsigned char>(text_[run]) >= 0x80) ++run;
    int64_t chars = static_cast<int64_t>(orvo::decodeUtf8(text_.substr(at_, run - at_)).size());
    pos_.offset += chars;
    pos_.column += chars;
    at_ = run;
  }
}

std::vector<Token> scanTokens(const std::string& text) {
  Scanner scanner(text);
  std::vector<Token> tokens;
  while (std::optional<Token> t = scanner.next()) tokens.push_back(std::move(*t));
  return tokens;
}

TokenPosition advancePosition(TokenPosition p, char32_t c) {
  ++p.offset;
  if (c == '\n') {
    ++p.line;
    p.column = 1;
  } else if (c == '\t') {
    p.column = (p.column + 7) / 8 * 8 + 1;
  } else {
    ++p.column;
  }
  return p;
}

}  // namespace Tokens
