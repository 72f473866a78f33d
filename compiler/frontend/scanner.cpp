#include "frontend/scanner.h"

#include <utility>

#include "frontend/lexical_rules.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"

namespace Tokens {

namespace {

// The longest prefix that any rule accepts; on equal lengths the earlier rule.
RuleMatch longestMatch(Chars s, bool& unclosedComment) {
  RuleMatch best;
  auto consider = [&best](RuleMatch m) {
    if (m.length > best.length) best = std::move(m);
  };
  consider(matchWhiteSpace(s));
  consider(matchLineComment(s));
  consider(matchBlockComment(s, unclosedComment));
  consider(matchKeyword(s));
  consider(matchOperatorWord(s));
  consider(matchNumber(s));
  consider(matchCharLiteral(s));
  consider(matchStringLiteral(s));
  consider(matchSymbol(s));
  consider(matchIdentifier(s));
  consider(matchOperator(s));
  return best;
}

}  // namespace

Scanner::Scanner(std::string text) : chars_(orvo::decodeUtf8(text)) {}

std::optional<Token> Scanner::next() {
  while (at_ < chars_.size()) {
    RuleMatch m = longestMatch(Chars(chars_.data() + at_, chars_.size() - at_), unclosedComment_);
    if (m.length == 0) orvo::fatal("lexical error");
    TokenPosition start = pos_;
    for (size_t end = at_ + m.length; at_ < end; ++at_) pos_ = advancePosition(pos_, chars_[at_]);
    if (!m.skip) return Token{m.kind, start, std::move(m.value)};
  }
  return std::nullopt;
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
