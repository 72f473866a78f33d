/*
 * literalTypeOf gives a literal a size variable whose name encodes the needed bits and records it
 * in m.literalSizes; unification may then bind it to a declared size. settleLiteralSizes later
 * goes through the record, closes what is still open and checks the rest for wrapping.
 */
#include "typing/literal_sizes.h"

#include "syntax/annotations.h"
#include "syntax/int_width.h"
#include "syntax/literal_size.h"
#include "typing/unify.h"

namespace Typing {

using namespace TypeDefs;

namespace {

std::optional<int64_t> integerValue(const AbsSyn::ExpP& e) {
  if (const auto* i = AbsSyn::as<AbsSyn::IntE>(e)) return i->value;
  if (const auto* n = AbsSyn::as<AbsSyn::NatE>(e)) return n->value;
  if (const auto* w = AbsSyn::as<AbsSyn::WordE>(e)) return w->value;
  return std::nullopt;
}

// An integer literal at a declared size its value does not fit wraps there.
void warnIfWraps(const TcM::OpenLiteral& l, const TypeP& size) {
  const Tcon* s = asTcon(size);
  const std::optional<int64_t> value = integerValue(l.literal);
  if (s && !s->tag.own && value) wrapLiteral(*value, getALex(l.literal), l.kind, s->tag.size);
}

}  // namespace

TypeP literalTypeOf(TcM& m, const AbsSyn::ExpP& e, TagKind kind, int64_t bits) {
  // The running count keeps two literals of equal bit need apart, so that one can take a declared
  // size without the other.
  TName size = literalSizeName(bits, m.literalSizeCount++);
  TypeP type = mkTcon(kind, {mkTvar(size)});
  m.literalSizes.push_back({std::move(size), kind, e});
  return type;
}

void settleLiteralSizes(TcM& m) {
  for (const TcM::OpenLiteral& l : m.literalSizes) {
    const TypeP now = applyCurrentSubst(m, mkTvar(l.size));
    if (const Tvar* open = asTvar(now)) {
      // A variable that encodes no bits is left open, as it belongs to something other than a
      // literal.
      if (std::optional<int64_t> bits = literalSizeBits(open->name)) unify(m, now, mkTcon(ownTsize(*bits)));
    } else {
      warnIfWraps(l, now);
    }
  }
  m.literalSizes.clear();
}

}  // namespace Typing
