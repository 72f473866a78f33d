/*
 * Applies a type substitution to the annotations of a whole program. Fixes is passed to rebuild as
 * its own callback, so each expression's children are fixed before its own type.
 */
#include "trafos/type_fixes.h"

#include "syntax/annotations.h"
#include "syntax/traversal.h"

namespace Trafos {

using namespace AbsSyn;

namespace {

class Fixes {
 public:
  explicit Fixes(const TypeDefs::TSubst& s) : s_(s) {}

  DeclP operator()(const DeclP& d) const { return rebuild(d, *this); }

  ExpP operator()(const ExpP& e) const {
    ExpP out = rebuild(e, *this);
    std::optional<TypeDefs::TypeP> t = getAType(out);
    if (!t) return out;
    TypeDefs::TypeP fixed = TypeDefs::applySubst(s_, *t);
    // An unchanged type keeps the rebuilt node as it is, without setting the annotation again.
    return fixed == *t ? out : setAType(out, fixed);
  }

 private:
  const TypeDefs::TSubst& s_;
};

}  // namespace

AModule withTypeFixes(const AModule& p, const TypeDefs::TSubst& fixes) {
  if (fixes.size() == 0) return p;
  Fixes f(fixes);
  AModule out{p.name, {}};
  out.decls.reserve(p.decls.size());
  for (const DeclP& d : p.decls) out.decls.push_back(f(d));
  return out;
}

}  // namespace Trafos
