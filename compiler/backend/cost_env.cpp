#include "backend/cost_env.h"

#include <algorithm>

#include "backend/builtin_costs.h"

namespace orvo {

// A few entries go in one by one; many are sorted and the map is built in
// one pass, one node a binding.
CostEnv prependCosts(const NamedCosts& front, const CostEnv& env) {
  if (front.size() * 8 < env.size()) {
    CostEnv out = env;
    for (auto it = front.rbegin(); it != front.rend(); ++it) out = out.insert(it->first, it->second);
    return out;
  }
  NamedCosts all = front;
  all.reserve(front.size() + env.size());
  env.forEach([&](const std::string& name, const Cost& c) { all.emplace_back(name, c); });
  // Stable, so the first pair of a name stays first: front's before env's.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  all.erase(std::unique(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
            all.end());
  return CostEnv::fromSorted(std::move(all));
}

CostEnv verifyCostEnv(const NamedCosts& table) { return prependCosts(table, costEnvOf(verifycostconst())); }

NameSet nameSet(const std::vector<std::string>& names) {
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<std::pair<std::string, bool>> bindings;
  bindings.reserve(sorted.size());
  for (std::string& n : sorted) bindings.emplace_back(std::move(n), true);
  return NameSet::fromSorted(std::move(bindings));
}

}  // namespace orvo
