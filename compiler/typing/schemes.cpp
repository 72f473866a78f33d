/*
 * Types become schemes here by choosing which of their variables to quantify, with literal sizes
 * kept out of each choice. Written types are first renamed apart and then matched, so
 * matchDeclared can tell from the images of the declared variables whether the inferred type was
 * general enough.
 */
#include "typing/schemes.h"

#include <set>

#include "syntax/literal_size.h"
#include "syntax/type_ops.h"
#include "typing/location.h"
#include "typing/unify.h"
#include "typing/vector_sizes.h"

namespace Typing {

using TypeDefs::TName;
using TypeDefs::TypeP;

// A literal's open size is never quantified: it is settled once, with the
// declaration that holds the literal.
std::vector<TName> generalisable(const TypeP& t) {
  std::vector<TName> vars;
  for (const TName& v : TypeDefs::distinctTyVars(t))
    if (!TypeDefs::literalSizeBits(v)) vars.push_back(v);
  return vars;
}

TypeScheme generaliseAll(const TypeP& t) { return TypeScheme{generalisable(t), t}; }

TypeScheme generaliseOver(const TypeP& t, const std::vector<TName>& envVars) {
  const std::set<TName> free(envVars.begin(), envVars.end());
  std::vector<TName> vars;
  for (const TName& v : generalisable(t))
    if (!free.contains(v)) vars.push_back(v);
  return TypeScheme{std::move(vars), t};
}

TypeScheme generaliseInEnv(TcM& m, const TypeP& t) {
  // A type without such variables needs no look at the environment.
  if (generalisable(t).empty()) return TypeScheme{{}, t};
  return generaliseOver(t, tcInstantiate(m));
}

std::vector<TName> freeUnderSubst(TcM& m, const std::vector<TName>& vars) {
  std::set<TName> seen;
  std::vector<TName> out;
  // A variable bound to (b, c) contributes b and c, and one reached by two routes is listed once,
  // at its first place.
  for (const TName& v : vars)
    for (const TName& w : TypeDefs::distinctTyVars(applyCurrentSubst(m, TypeDefs::mkTvar(v))))
      if (seen.insert(w).second) out.push_back(w);
  return out;
}

TypeP renamedApart(TcM& m, const TypeP& t) {
  TypeDefs::TRenaming fresh;
  for (const TName& v : TypeDefs::distinctTyVars(t)) fresh.emplace_back(v, tcFreshName(m));
  return TypeDefs::applySubst2(fresh, t);
}

void matchDeclared(TcM& m, const TypeP& inferred, const TypeP& declared) {
  // Taken before the match, so that the error shows the inferred type without the bindings the
  // match adds.
  const TypeP before = applyCurrentSubst(m, inferred);
  refuseVectorSizeMismatch(before, declared);
  match(m, inferred, declared);
  std::set<TName> images;
  for (const TName& v : TypeDefs::distinctTyVars(declared)) {
    const TypeP image = applyCurrentSubst(m, TypeDefs::mkTvar(v));
    const TypeDefs::Tvar* w = TypeDefs::asTvar(image);
    // Declared a -> a against inferred Int -> Int fails as a stands for Int; declared a -> b
    // against c -> c fails as the second insert finds the name taken.
    if (!w || !images.insert(w->name).second)
      tcThrow(TcError{ErrUnify{showLocation(), before, declared}});
  }
}

}  // namespace Typing
