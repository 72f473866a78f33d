// The expression checker: infers an expression's type by unification and
// yields the node rebuilt with its checked sub-expressions and its type
// recorded as its AType annotation.
#pragma once

#include <cstdint>

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

AbsSyn::ExpP tc(TcM& m, const AbsSyn::ExpP& e);

// Checks the expressions in order, then records on each its type under the
// current substitution at the end and then under the saved substitution.
AbsSyn::Exps tcExpList(TcM& m, const AbsSyn::Exps& es);

// The bits a literal's value needs (without sign): 1 for values in [-1, 1),
// else about log2 of the magnitude, computed in single precision.
int64_t bitsNeeded(float x);

}  // namespace Typing
