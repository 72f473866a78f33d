/*
 * Decides whether a type is fixed by walking through arrows and constructor arguments, the two
 * functions calling each other.
 */
#include "printer/fixed_types.h"

#include <algorithm>

namespace TrafosAux {

using namespace TypeDefs;

bool hasNoFreshTyVars(const TypeP& t) {
  return std::visit(
      orvo::overloaded{[](const Tvar& v) { return std::holds_alternative<Id>(v.name); },
                       [&](const Tcon& c) { return isBaseTyCon(t) || allHaveNoFreshTyVars(c.args); },
                       [](const Tarrow& a) { return hasNoFreshTyVars(a.domain) && hasNoFreshTyVars(a.range); }},
      t->v);
}

// An empty list counts as fixed, and so does a constructor without arguments.
bool allHaveNoFreshTyVars(const std::vector<TypeP>& ts) { return std::all_of(ts.begin(), ts.end(), hasNoFreshTyVars); }

}  // namespace TrafosAux
