/*
 * Packs a token into 16 bytes and unpacks it again. The constructor from a token tries the wide
 * layout, then the narrow one, and uses the heap only if neither fits; the conversion back to
 * Token reads the tag byte to learn which form the bytes hold. A heap token has one owning cell:
 * copying a cell makes a new token, moving hands over the pointer, and an emptied cell is the heap
 * tag with a null pointer.
 */
#include "frontend/token_cell.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <variant>

namespace Parser {

using Tokens::Token;

namespace {

constexpr uint8_t narrowBit = 0x80;
// Larger than the longest in-place text of six bytes; being four set bits, it also serves as the
// mask for the size within columnSize.
constexpr size_t noText = 0xF;

// Any position of 32 bits, a text of up to two bytes.
struct Wide {
  int32_t offset, line;
  uint8_t tag, size;
  char text[2];
  int32_t column;
};

// A line below 2^24, a column below 2^12, a text of up to six bytes.
struct Narrow {
  static constexpr int sizeBits = 4;
  char text[6];
  // Column 5 with a three-byte text is stored as 5 * 16 + 3 = 83; column 4095 without a text gives
  // 65535, the most that 16 bits hold.
  uint16_t columnSize;  // the column, then the text's size in sizeBits
  uint8_t tag;
  uint8_t line[3];
  uint32_t offset;
};

// The tag is read before the layout is known, so it must lie at the same byte in both.
static_assert(sizeof(Wide) == 16 && offsetof(Wide, tag) == 8);
static_assert(sizeof(Narrow) == 16 && offsetof(Narrow, tag) == 8);
// A tag is a kind, with narrowBit in the narrow layout; neither may read as
// the heap's.
static_assert(Tokens::tokenKindCount <= narrowBit - 1);

bool within(int64_t n, int64_t max) { return n >= 0 && n <= max; }

// The value of an in-place token: none (noText), or a text.
void setText(Token& t, const char* text, size_t size) {
  // An empty text has size 0 and stays a text, distinct from no value.
  if (size != noText) t.value.emplace<std::string>(text, size);
}

bool fitsWide(const Token& t, const std::string* text) {
  constexpr int64_t max = std::numeric_limits<int32_t>::max();
  return (!text || text->size() <= 2) && within(t.pos.offset, max) && within(t.pos.line, max) &&
         within(t.pos.column, max);
}

bool fitsNarrow(const Token& t, const std::string* text) {
  return (!text || text->size() <= 6) && within(t.pos.offset, std::numeric_limits<uint32_t>::max()) &&
         within(t.pos.line, (1 << 24) - 1) && within(t.pos.column, (1 << 12) - 1);
}

}  // namespace

const Token* TokenCell::heap() const {
  const Token* t = nullptr;
  if (bytes_[tagAt] == heapTag) std::memcpy(&t, bytes_, sizeof t);
  return t;
}

// Leaves a null heap pointer behind, so a second release deletes nothing.
void TokenCell::release() {
  delete heap();
  std::memset(bytes_, 0, sizeof(const Token*));
  bytes_[tagAt] = heapTag;
}

TokenCell::TokenCell(const Token& t) {
  const std::string* text = std::get_if<std::string>(&t.value);
  bool textOrNone = text || std::holds_alternative<std::monostate>(t.value);
  uint8_t kind = static_cast<uint8_t>(t.kind);
  if (textOrNone && fitsWide(t, text)) {
    Wide w{static_cast<int32_t>(t.pos.offset), static_cast<int32_t>(t.pos.line), kind, noText, {},
           static_cast<int32_t>(t.pos.column)};
    if (text) w.size = static_cast<uint8_t>(text->copy(w.text, text->size()));
    std::memcpy(bytes_, &w, sizeof w);
  } else if (textOrNone && fitsNarrow(t, text)) {
    Narrow n{{}, 0, static_cast<uint8_t>(kind | narrowBit), {}, static_cast<uint32_t>(t.pos.offset)};
    for (int i = 0; i < 3; ++i) n.line[i] = static_cast<uint8_t>(t.pos.line >> (8 * i));
    size_t size = text ? text->copy(n.text, text->size()) : noText;
    n.columnSize = static_cast<uint16_t>(t.pos.column << Narrow::sizeBits | static_cast<int64_t>(size));
    std::memcpy(bytes_, &n, sizeof n);
  } else {
    const Token* copy = new Token(t);
    std::memcpy(bytes_, &copy, sizeof copy);
  }
}

TokenCell::TokenCell(const TokenCell& other) : TokenCell(static_cast<Token>(other)) {}

TokenCell::TokenCell(TokenCell&& other) noexcept {
  std::memcpy(bytes_, other.bytes_, sizeof bytes_);
  std::memset(other.bytes_, 0, sizeof(const Token*));
  other.bytes_[tagAt] = heapTag;
}

// Taking the parameter by value serves copy and move alike and covers self-assignment: the new
// value is already held in other when release drops the old one.
TokenCell& TokenCell::operator=(TokenCell other) noexcept {
  release();
  new (this) TokenCell(std::move(other));
  return *this;
}

TokenCell::~TokenCell() { release(); }

TokenCell::operator Token() const {
  uint8_t tag = bytes_[tagAt];
  if (tag == heapTag) {
    const Token* t = heap();
    // An empty cell reads as a value-initialized token, not as an error.
    return t ? *t : Token{};
  }
  if (tag & narrowBit) {
    Narrow n;
    std::memcpy(&n, bytes_, sizeof n);
    Token t{static_cast<Tokens::TokenKind>(tag & ~narrowBit),
            {n.offset, n.line[0] | n.line[1] << 8 | n.line[2] << 16, n.columnSize >> Narrow::sizeBits},
            {}};
    setText(t, n.text, n.columnSize & noText);
    return t;
  }
  Wide w;
  std::memcpy(&w, bytes_, sizeof w);
  Token t{static_cast<Tokens::TokenKind>(tag), {w.offset, w.line, w.column}, {}};
  setText(t, w.text, w.size);
  return t;
}

}  // namespace Parser
