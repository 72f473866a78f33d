// A token as the parse stack keeps it. The stack holds an entry for every
// token not yet reduced (all of them, for a run of opening brackets), so a
// token whose value is none or a short text is kept in place in 16 bytes,
// in one of two layouts: any position of 32 bits with a text of up to two
// bytes (the symbols, one-letter names), or a smaller position with a text
// of up to six bytes (most other names). Any other token is kept on the
// heap.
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
  const Tokens::Token* heap() const;
  void release();

  // The layouts (token_cell.cpp) all have their tag at byte tagAt: the
  // kind, with the narrow layout's bit, or heapTag, the token's address
  // then in the first eight bytes.
  static constexpr size_t tagAt = 8;
  static constexpr uint8_t heapTag = 0xFF;
  alignas(8) unsigned char bytes_[16] = {0, 0, 0, 0, 0, 0, 0, 0, heapTag};
};

static_assert(sizeof(TokenCell) == 16);

}  // namespace Parser
