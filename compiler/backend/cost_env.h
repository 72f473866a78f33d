// Cost environments: the costs of named functions, constants, constructors
// and builtins, looked up by name. A list of (name, cost) pairs in which
// the first pair of a name wins is held as a persistent map.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "backend/cost.h"
#include "syntax/env.h"

namespace orvo {

using CostEnv = Env<std::string, Cost>;
using NamedCosts = std::vector<std::pair<std::string, Cost>>;
// The name under which a cost environment holds the cost of calling a
// function value (a closure) whose function is not known where it is
// called; "?" begins no name of a program.
inline constexpr const char* closureCallName = "?closure";

// A set of names (constructor names, foreign function names).
using NameSet = Env<std::string, bool>;

// The entries of front in front of env: front's first pair of a name wins,
// and front hides env.
CostEnv prependCosts(const NamedCosts& front, const CostEnv& env);
inline CostEnv costEnvOf(const NamedCosts& list) { return prependCosts(list, CostEnv()); }
// The cost table followed by the builtins' costs: the environment of verify blocks.
CostEnv verifyCostEnv(const NamedCosts& table);

NameSet nameSet(const std::vector<std::string>& names);
inline bool contains(const NameSet& s, const std::string& name) { return s.find(name) != nullptr; }

}  // namespace orvo
