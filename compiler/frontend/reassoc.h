// Regrouping of infix operator chains by precedence and associativity.
#pragma once

#include "syntax/absyn.h"

namespace OpPrec {

// An infix application whose right operand is already regrouped, regrouped
// as the parser regroups each node of a chain (infix_chain.h); a chain of
// operators of equal precedence that are not both left- or both
// right-associative stops the compilation.
AbsSyn::ExpP reassocInfix(const AbsSyn::ExpP& e);

}  // namespace OpPrec
