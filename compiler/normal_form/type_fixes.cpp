/*
 * Collects bindings for fresh type variables by matching an inferred type against a declared one,
 * and puts a substitution into the annotations of a program. settledBy starts from an empty
 * substitution, which settle extends while walking both types in step. withTypeFixes hands a
 * non-empty substitution to Fixes, which rebuilds declarations and expressions recursively.
 */
#include "normal_form/type_fixes.h"

#include "printer/fixed_types.h"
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
    // Subexpressions are rebuilt first, then the type on this node; a node without a type stays as
    // rebuilt.
    ExpP out = rebuild(e, *this);
    std::optional<TypeDefs::TypeP> t = getAType(out);
    if (!t) return out;
    TypeDefs::TypeP fixed = TypeDefs::applySubst(s_, *t);
    return fixed == *t ? out : setAType(out, fixed);
  }

 private:
  // Held by reference, so the substitution must outlive this object.
  const TypeDefs::TSubst& s_;
};

void settle(TypeDefs::TSubst& s, const TypeDefs::TypeP& inferred, const TypeDefs::TypeP& declared) {
  // Earlier bindings apply first, so the first one wins: for a -> a against int -> bool, a becomes
  // int and the range adds nothing.
  const TypeDefs::TypeP t = TypeDefs::applySubst(s, inferred);
  if (const TypeDefs::Tvar* v = TypeDefs::asTvar(t)) {
    if (!TrafosAux::hasNoFreshTyVars(t) && TrafosAux::hasNoFreshTyVars(declared)) s = s.insert(v->name, declared);
    return;
  }
  if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t)) {
    if (const TypeDefs::Tarrow* b = TypeDefs::asTarrow(declared)) {
      settle(s, a->domain, b->domain);
      settle(s, a->range, b->range);
    }
    return;
  }
  const TypeDefs::Tcon* a = TypeDefs::asTcon(t);
  const TypeDefs::Tcon* b = TypeDefs::asTcon(declared);
  // A mismatch in shape adds no binding and raises no error.
  if (!a || !b || a->tag.kind != b->tag.kind || a->args.size() != b->args.size()) return;
  for (size_t i = 0; i < a->args.size(); ++i) settle(s, a->args[i], b->args[i]);
}

}  // namespace

TypeDefs::TSubst settledBy(const TypeDefs::TypeP& inferred, const TypeDefs::TypeP& declared) {
  TypeDefs::TSubst s;
  settle(s, inferred, declared);
  return s;
}

ExpP withTypeFixes(const ExpP& e, const TypeDefs::TSubst& fixes) {
  return fixes.size() == 0 ? e : Fixes(fixes)(e);
}

AModule withTypeFixes(const AModule& p, const TypeDefs::TSubst& fixes) {
  if (fixes.size() == 0) return p;
  Fixes f(fixes);
  AModule out{p.name, {}};
  out.decls.reserve(p.decls.size());
  for (const DeclP& d : p.decls) out.decls.push_back(f(d));
  return out;
}

}  // namespace Trafos
