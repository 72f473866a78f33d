// The static cost of evaluating an expression, and the heap words of the
// value it produces.
#pragma once

#include <cstdint>

#include "backend/cost.h"
#include "backend/cost_env.h"
#include "syntax/absyn.h"

namespace orvo {

// env: costs of the names in scope (builtins included); cons: the
// constructor names, all other names being variables or functions.
// The call of a name that env does not hold, and that is no constructor, is
// the call of a function value: it costs env's closureCallName entry.
Cost verifycost(const CostEnv& env, const NameSet& cons, const AbsSyn::ExpP& e);
int64_t valsize(const CostEnv& env, const NameSet& cons, const AbsSyn::ExpP& e);
// Whether the typed expression's value is a function: a named function taken
// as a value, or an application that leaves a function, makes a closure.
bool makesFunction(const AbsSyn::ExpP& e);

}  // namespace orvo
