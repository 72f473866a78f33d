// Whether a name denotes a builtin of the abstract machine, and bounded
// look-ups in the scopes.
#pragma once

#include <string>

#include "backend/builtin_costs.h"

namespace orvo {

// name is a builtin and no scope binds it. The scopes offer find(name),
// which is null when none binds the name.
template <class Scopes>
bool isFreeBuiltin(const Scopes& scopes, const std::string& name) {
  return isBuiltinName(name) && !scopes.find(name);
}

// Whether key's value in the innermost table holding it is below bound;
// false when no table holds it. The tables offer find(key) like the scopes.
template <class Tables, class K, class V>
bool compileLevelHelperA(const Tables& tables, const V& bound, const K& key) {
  auto v = tables.find(key);
  return v && *v < bound;
}

// The same, whether the value is above bound.
template <class Tables, class K, class V>
bool compileLevelHelperB(const Tables& tables, const V& bound, const K& key) {
  auto v = tables.find(key);
  return v && bound < *v;
}

}  // namespace orvo
