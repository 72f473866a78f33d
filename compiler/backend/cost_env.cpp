#include "backend/cost_env.h"

#include "backend/builtin_costs.h"

namespace orvo {

CostEnv prependCosts(const NamedCosts& front, const CostEnv& env) {
  CostEnv out = env;
  for (auto it = front.rbegin(); it != front.rend(); ++it) out = out.insert(it->first, it->second);
  return out;
}

CostEnv verifyCostEnv(const NamedCosts& table) { return prependCosts(table, costEnvOf(verifycostconst())); }

NameSet nameSet(const std::vector<std::string>& names) {
  NameSet s;
  for (const std::string& n : names) s = s.insert(n, true);
  return s;
}

}  // namespace orvo
