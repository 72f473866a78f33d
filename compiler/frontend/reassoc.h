// Regrouping of infix operator chains by precedence and associativity.
#pragma once

#include "syntax/absyn.h"

namespace OpPrec {

// The parser builds chains of infix applications nested to the right and
// hands each new node here, its operands already regrouped. The node comes
// back regrouped; a chain of operators of equal precedence that are not both
// left- or both right-associative stops the compilation.
AbsSyn::ExpP reassocInfix(const AbsSyn::ExpP& e);

}  // namespace OpPrec
