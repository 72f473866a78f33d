// The static cost of matching patterns.
#pragma once

#include <cstdint>

#include "backend/cost.h"
#include "backend/cost_env.h"
#include "syntax/absyn.h"

namespace orvo {

Cost patcost(const NameSet& cons, const AbsSyn::ExpP& p);
// The number of sub-values that matching p unpacks.
int64_t unpacks(const AbsSyn::ExpP& p);
// Each pattern with the stack of the values it unpacks; stackmax is the
// largest of one pattern's.
Cost patscost(const NameSet& cons, const AbsSyn::Exps& ps);
// The same sum, stackdepth 0.
Cost argscost(const NameSet& cons, const AbsSyn::Exps& ps);
// As patscost, but only a tuple pattern counts its components' unpacks.
Cost rulepatscost(const NameSet& cons, const AbsSyn::Exps& ps);

}  // namespace orvo
