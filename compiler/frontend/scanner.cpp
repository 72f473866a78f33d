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
  if (isLetter(first)) return matchWord(s);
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
    Chars rest = Chars(text_).substr(at_);
    if (isWhiteSpace(byteAt(rest, 0))) {
      skipWhiteSpace();
      continue;
    }
    RuleMatch m = longestMatch(rest, unclosedComment_);
    if (m.length == 0) orvo::fatal("lexical error");
    TokenPosition start = pos_;
    if (m.skip) {
      advance(m.length);
      continue;
    }
    // Only the character and string literals among the tokens may hold a
    // tab; no token holds a line break or a byte beyond ASCII.
    if (m.kind == TokenKind::CChar || m.kind == TokenKind::CString) {
      advance(m.length);
    } else {
      at_ += m.length;
      pos_.offset += static_cast<int64_t>(m.length);
      pos_.column += static_cast<int64_t>(m.length);
    }
    std::optional<Token> t(Token{m.kind, start, {}});
    if (isTextKind(m.kind))
      t->value.emplace<std::string>(rest.substr(0, m.length));
    else
      t->value = std::move(m.value);
    return t;
  }
  return std::nullopt;
}

// A character beyond ASCII counts as one, however many bytes it takes (and
// a byte that begins none counts as one): as orvo::decodeUtf8 reads them.
// The position is kept in locals while the bytes are read: a store through
// this could alias the text's bytes.
void Scanner::advance(size_t bytes) {
  const char* text = text_.data();
  TokenPosition p = pos_;
  size_t at = at_;
  for (size_t end = at + bytes; at < end;) {
    if (unsigned char c = static_cast<unsigned char>(text[at]); c < 0x80) {
      ++at;
      p = advancePosition(p, c);
      continue;
    }
    size_t run = at;
    while (run < end && static_cast<unsigned char>(text[run]) >= 0x80) ++run;
    int64_t chars = static_cast<int64_t>(orvo::decodeUtf8(text_.substr(at, run - at)).size());
    p.offset += chars;
    p.column += chars;
    at = run;
  }
  pos_ = p;
  at_ = at;
}

void Scanner::skipWhiteSpace() {
  const char* text = text_.data();
  TokenPosition p = pos_;
  size_t at = at_;
  for (; at < text_.size() && isWhiteSpace(static_cast<unsigned char>(text[at])); ++at)
    p = advancePosition(p, static_cast<unsigned char>(text[at]));
  pos_ = p;
  at_ = at;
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
