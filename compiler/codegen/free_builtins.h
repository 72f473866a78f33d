// Whether a name denotes a builtin of the abstract machine, and bounded
// look-ups in lists of tables.
#pragma once

#include <string>

#include "backend/builtin_costs.h"

namespace orvo {

// name is a builtin and no scope of envs binds it. Each scope offers
// find(name), which is null when it does not bind the name.
template <class Scopes>
bool isFreeBuiltin(const Scopes& envs, const std::string& name) {
  if (!isBuiltinName(name)) return false;
  for (const auto& env : envs)
    if (env.find(name)) return false;
  return true;
}

namespace level_lookup {

// The value of key in the first table that holds it, or null.
template <class Tables, class K>
auto firstValue(const Tables& tables, const K& key) -> decltype(tables.begin()->find(key)) {
  for (const auto& t : tables)
    if (auto v = t.find(key)) return v;
  return nullptr;
}

}  // namespace level_lookup

// Whether key's value in the first table holding it is below bound; false
// when no table holds it.
template <class Tables, class K, class V>
bool compileLevelHelperA(const Tables& tables, const V& bound, const K& key) {
  auto v = level_lookup::firstValue(tables, key);
  return v && *v < bound;
}

// The same, whether the value is above bound.
template <class Tables, class K, class V>
bool compileLevelHelperB(const Tables& tables, const V& bound, const K& key) {
  auto v = level_lookup::firstValue(tables, key);
  return v && bound < *v;
}

}  // namespace orvo
