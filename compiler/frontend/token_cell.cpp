#include "frontend/token_cell.h"

#include <cstring>
#include <new>
#include <limits>
#include <string>
#include <variant>

namespace Parser {

using Tokens::Token;

namespace {

bool fits(int64_t n) { return n >= 0 && n <= std::numeric_limits<int32_t>::max(); }

bool inPlace(const Token& t) {
  const auto* text = std::get_if<std::string>(&t.value);
  return (std::holds_alternative<std::monostate>(t.value) || (text && text->size() <= 2)) && fits(t.pos.offset) &&
         fits(t.pos.line) && fits(t.pos.column);
}

}  // namespace

const Token* TokenCell::heap() const {
  const Token* t = nullptr;
  if (kind_ == heapKind) std::memcpy(&t, head_, sizeof t);
  return t;
}

void TokenCell::release() {
  delete heap();
  kind_ = heapKind;
  std::memset(head_, 0, sizeof head_);
}

TokenCell::TokenCell(const Token& t) {
  if (!inPlace(t)) {
    const Token* copy = new Token(t);
    std::memcpy(head_, &copy, sizeof copy);
    return;
  }
  head_[0] = static_cast<int32_t>(t.pos.offset);
  head_[1] = static_cast<int32_t>(t.pos.line);
  column_ = static_cast<int32_t>(t.pos.column);
  kind_ = static_cast<uint8_t>(t.kind);
  if (const auto* text = std::get_if<std::string>(&t.value)) {
    textSize_ = static_cast<uint8_t>(text->size());
    text->copy(text_, text->size());
  }
}

TokenCell::TokenCell(const TokenCell& other) : TokenCell(static_cast<Token>(other)) {}

TokenCell::TokenCell(TokenCell&& other) noexcept
    : column_(other.column_), kind_(other.kind_), textSize_(other.textSize_) {
  std::memcpy(head_, other.head_, sizeof head_);
  std::memcpy(text_, other.text_, sizeof text_);
  other.kind_ = heapKind;
  std::memset(other.head_, 0, sizeof other.head_);
}

TokenCell& TokenCell::operator=(TokenCell other) noexcept {
  release();
  new (this) TokenCell(std::move(other));
  return *this;
}

TokenCell::~TokenCell() { release(); }

TokenCell::operator Token() const {
  if (kind_ == heapKind) {
    const Token* t = heap();
    return t ? *t : Token{};
  }
  Token t{static_cast<Tokens::TokenKind>(kind_), {head_[0], head_[1], column_}, {}};
  if (textSize_ != noText) t.value = std::string(text_, textSize_);
  return t;
}

}  // namespace Parser
