// The operand types of overloaded operators in definitions that the type
// checker left polymorphic. A definition has one code, and an operator's
// code depends on the kind of its operands (int, word, float, ...), so
// such a variable is settled by the uses of the definition: used at one
// kind, the operator computes at that kind (at its widest size); used at
// several, poamc stops, naming the operator, its definition and position.
#pragma once

#include "syntax/absyn.h"

namespace orvo {

// The program with each settled variable replaced in the annotations of the
// definitions that hold it. A variable that no use fixes to a base type, or
// that some use gives another kind of type, stays as it is.
AbsSyn::Decls settleOverloads(const AbsSyn::Decls& decls);

}  // namespace orvo
