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
  // front's pairs sorted by name, stably so the first pair of a name stays first.
  std::vector<const NamedCosts::value_type*> sorted;
  sorted.reserve(front.size());
  for (const auto& p : front) sorted.push_back(&p);
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  sorted.erase(std::unique(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first == b->first; }),
               sorted.end());
  // Merged with env's bindings, which come in order; a name in both takes front's.
  NamedCosts all;
  all.reserve(sorted.size() + env.size());
  auto next = sorted.begin();
  env.forEach([&](const std::string& name, const Cost& c) {
    for (; next != sorted.end() && (*next)->first < name; ++next) all.push_back(**next);
    if (next == sorted.end() || (*next)->first != name) all.emplace_back(name, c);
  });
  for (; next != sorted.end(); ++next) all.push_back(**next);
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
