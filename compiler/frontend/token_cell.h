// A token as the parse stack keeps it. The stack holds an entry for every
// token not yet reduced (all of them, for a run of opening brackets), so a
// token whose position fits in 32 bits and whose value is none or a text of
// up to two bytes (the symbols, one-letter names) is kept in place in 16
// bytes; any other is kept on the heap.
#pragma once

#include <cstdint>

#include "frontend/token.h"

namespace Parser {

class TokenCell {
 public:
  TokenCell() = default;
  TokenCell(const Tokens::Token& t);
  TokenCell(const TokenCell& other);
  TokenCell(TokenCell&& other) noexcept;
  TokenCell& operator=(TokenCell other) noexcept;
  ~TokenCell();

  operator Tokens::Token() const;

 private:
  static constexpr uint8_t heapKind = 0xFF, noText = 0xFF;
  const Tokens::Token* heap() const;
  void release();

  // In place: the offset and the line; on the heap: the token's address.
  int32_t head_[2] = {0, 0};
  int32_t column_ = 0;
  uint8_t kind_ = heapKind;
  uint8_t textSize_ = noText;
  char text_[2] = {0, 0};
};

static_assert(sizeof(TokenCell) == 16);

}  // namespace Parser
