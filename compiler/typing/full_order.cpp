/*
 * Orders internal types by structure: the kind of the outermost node decides first, then its name
 * or tag, then its parts from left to right, with constructor arguments going back through
 * compare.
 */
#include "typing/full_order.h"

namespace Typing::fullorder {

using namespace TypeDefs;

namespace {

std::strong_ordering compareTags(const Ttag& a, const Ttag& b) {
  if (a.kind != b.kind) return a.kind <=> b.kind;
  if (a.kind == TagKind::Tdata) return a.name <=> b.name;
  if (a.kind == TagKind::Tsize) return a.size <=> b.size;
  return std::strong_ordering::equal;
}

}  // namespace

std::strong_ordering compareTypes(const TypeP& a, const TypeP& b) {
  if (a.same(b)) return std::strong_ordering::equal;
  if (a->v.index() != b->v.index()) return a->v.index() <=> b->v.index();
  if (const Tvar* x = asTvar(a)) return x->name <=> asTvar(b)->name;
  if (const Tcon* x = asTcon(a)) {
    const Tcon* y = asTcon(b);
    if (auto c = compareTags(x->tag, y->tag); c != 0) return c;
    return compare(x->args, y->args);
  }
  // Equal indices and the two tests above leave only arrows, so neither pointer is null here.
  const Tarrow* x = asTarrow(a);
  const Tarrow* y = asTarrow(b);
  if (auto c = compareTypes(x->domain, y->domain); c != 0) return c;
  return compareTypes(x->range, y->range);
}

}  // namespace Typing::fullorder
