// The scanner: turns the text of one source file into tokens on demand, so
// that the parser reads no further into the text than it needs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/token.h"

namespace Tokens {

class Scanner {
 public:
  explicit Scanner(std::string text);
  // The next token, or nothing at the end of the text. Text that no token
  // matches stops the compilation (orvo::Fatal with the lexical error's text).
  std::optional<Token> next();

 private:
  void advance(size_t bytes);
  // The run of white space from at_ on (a line break, a tab or one column
  // each).
  void skipWhiteSpace();

  std::string text_;
  size_t at_ = 0;  // index in text_ of the next byte to read
  TokenPosition pos_;
  bool unclosedComment_ = false;  // a block comment ran to the end of the text
};

// The whole list at once (for tests and tools).
std::vector<Token> scanTokens(const std::string& text);
inline TokenPosition tokenPos(const Token& t) { return t.pos; }
TokenPosition advancePosition(TokenPosition p, char32_t c);

}  // namespace Tokens
