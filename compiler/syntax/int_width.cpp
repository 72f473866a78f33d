/*
 * Finds the bit width and signedness of integer types and wraps values to them. The checks in
 * widthOf come first: wrapTo shifts by the width, so it needs the 1 to 32 bits that widthOf lets
 * through.
 */
#include "syntax/int_width.h"

#include <iostream>

namespace TypeDefs {

std::optional<IntWidth> widthOf(TagKind kind, int64_t size) {
  if (size < 1 || size > cellBits) return std::nullopt;
  switch (kind) {
    case TagKind::Tint: return IntWidth{size, true};
    case TagKind::Tnat:
    case TagKind::Tword: return IntWidth{size, false};
    default: return std::nullopt;
  }
}

std::optional<IntWidth> narrowWidth(const TypeP& t) {
  const Tcon* c = std::get_if<Tcon>(&t->v);
  if (!c || c->args.size() != 1) return std::nullopt;
  const Tcon* size = std::get_if<Tcon>(&c->args[0]->v);
  // Size 32 is refused here although widthOf accepts it, because a full cell is not narrow.
  if (!size || size->tag.kind != TagKind::Tsize || size->tag.own || size->tag.size >= cellBits) return std::nullopt;
  return widthOf(c->tag.kind, size->tag.size);
}

int64_t wrapTo(int64_t value, IntWidth w) {
  // For 200 at 8 bits the mask is 255 and low is 200; a signed width finds bit 7 set and fills the
  // upper bits, giving -56. Unsigned, 300 gives 44.
  const uint64_t mask = (uint64_t{1} << w.bits) - 1;
  const uint64_t low = static_cast<uint64_t>(value) & mask;
  if (!w.isSigned || (low >> (w.bits - 1)) == 0) return static_cast<int64_t>(low);
  return static_cast<int64_t>(low | ~mask);
}

namespace {

const char* kindWord(TagKind kind) {
  switch (kind) {
    case TagKind::Tint: return "int";
    case TagKind::Tnat: return "nat";
    default: return "word";
  }
}

}  // namespace

int64_t wrapLiteral(int64_t value, const std::string& at, TagKind kind, int64_t size) {
  const std::optional<IntWidth> w = widthOf(kind, size);
  if (!w || wrapTo(value, *w) == value) return value;
  std::cerr << "WARNING: literal " << value << " at " << at << " does not fit its type " << kindWord(kind) << " "
            << size << "; it wraps to " << wrapTo(value, *w) << "\n";
  return wrapTo(value, *w);
}

bool holdsAll(const TypeP& to, const TypeP& from) {
  const std::optional<IntWidth> t = narrowWidth(to), f = narrowWidth(from);
  if (!t || !f) return false;
  // With mixed signs only unsigned into a wider signed type fits: nat 7 into int 8, but not nat 8,
  // whose 255 exceeds 127.
  return f->isSigned == t->isSigned ? f->bits <= t->bits : !f->isSigned && f->bits < t->bits;
}

}  // namespace TypeDefs
