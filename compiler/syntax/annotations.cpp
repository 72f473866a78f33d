/*
 * Reads and replaces annotation sets on nodes that keep them in different places: an expression
 * has its set beside the variant, while a declaration or link has it inside the variant held, so
 * those two go through std::visit. Lookup and ordering both rest on fromEnum, the position in
 * Annot.
 */
#include "syntax/annotations.h"

#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

// The set of a node variant: its annots field, or the empty set.
template <class V>
Annots annotsOf(const V& x) {
  if constexpr (requires { x.annots; })
    return x.annots;
  else
    return Annots();
}

}  // namespace

int fromEnum(const Annot& a) { return static_cast<int>(a.index()); }

void toEnumAnnot(int) { orvo::fatal("toEnum Annot"); }

// The result points into the block of s, so some Annots must go on holding that block while the
// pointer is used.
const Annot* findAnnot(const Annots& s, int kind) {
  for (const Annot& a : s.list())
    if (fromEnum(a) == kind) return &a;
  return nullptr;
}

std::strong_ordering compareAnnotKinds(const Annot& a, const Annot& b) { return fromEnum(a) <=> fromEnum(b); }

Annots withAnnot(const Annots& s, Annot a) { return s.with(std::move(a)); }

Annots annotof(const ExpP& e) { return e->annots; }

ExpP annotas(const ExpP& e, Annots a) { return mkExp(e->v, std::move(a)); }

Annots annotof(const DeclP& d) {
  return std::visit([](const auto& x) { return annotsOf(x); }, d->v);
}

DeclP annotas(const DeclP& d, Annots a) {
  return std::visit(
      [&](const auto& x) -> DeclP {
        if constexpr (requires { x.annots; }) {
          auto y = x;
          y.annots = std::move(a);
          return mkDecl(std::move(y));
        } else {
          return d;
        }
      },
      d->v);
}

Annots annotof(const Link& l) {
  return std::visit([](const auto& x) { return annotsOf(x); }, l);
}

Link annotas(const Link& l, Annots a) {
  return std::visit(
      [&](auto x) -> Link {
        // x is a copy, so l stays unchanged; an alternative without annots would not compile here.
        x.annots = std::move(a);
        return x;
      },
      l);
}

}  // namespace AbsSyn
