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
Cost verifycost(const CostEnv& env, const NameSet& cons, const AbsSyn::ExpP& e);
int64_t valsize(const CostEnv& env, const NameSet& cons, const AbsSyn::ExpP& e);

}  // namespace orvo
