/*
 * Builds the lookup environments by layering lists of pairs over an existing map, so earlier
 * entries hide later ones.
 */
#include "backend/cost_env.h"

#include "backend/builtin_costs.h"
#include "syntax/first_bindings.h"

namespace orvo {

CostEnv prependCosts(const NamedCosts& front, const CostEnv& env) { return AbsSyn::withFirstBindings(env, front); }

// An entry of table hides the builtin of the same name.
CostEnv verifyCostEnv(const NamedCosts& table) { return prependCosts(table, costEnvOf(verifycostconst())); }

NameSet nameSet(const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, bool>> bindings;
  bindings.reserve(names.size());
  for (const std::string& n : names) bindings.emplace_back(n, true);
  return AbsSyn::withFirstBindings(NameSet(), std::move(bindings));
}

}  // namespace orvo
