/*
 * Replaces type variables by handing mapVars a function that looks each one up and returns the
 * variable itself when it has no replacement.
 */
#include "syntax/subst.h"

#include <algorithm>

#include "syntax/map_vars.h"

namespace TypeDefs {

TypeP applySubst(const TSubst& s, const TypeP& t) {
  // Nothing to replace: mapVars would give t itself.
  if (s.size() == 0) return t;
  return mapVars(t, [&](const TypeP& var, const TName& v) {
    const TypeP* bound = s.find(v);
    return bound ? *bound : var;
  });
}

TypeP applySubstExcept(const TSubst& s, const std::vector<TName>& kept, const TypeP& t) {
  if (s.size() == 0) return t;
  return mapVars(t, [&](const TypeP& var, const TName& v) {
    // Asked before the lookup, so a kept variable stays even when s binds it.
    if (std::find(kept.begin(), kept.end(), v) != kept.end()) return var;
    const TypeP* bound = s.find(v);
    return bound ? *bound : var;
  });
}

TypeP applySubst2(const TRenaming& m, const TypeP& t) {
  return mapVars(t, [&](const TypeP& var, const TName& v) {
    // Searched from the back so that the last pair wins: with (a, b) and then (a, c), a becomes c.
    for (auto pair = m.rbegin(); pair != m.rend(); ++pair)
      if (pair->first == v) return mkTvar(pair->second);
    return var;
  });
}

}  // namespace TypeDefs
