// The calls boxing never redirects to a lifted copy: primitives have no
// definition a copy could be made of.
#pragma once

#include <string>

namespace Trafos {

// An operator of the precedence table, "div.i", "mod.i", a typed operator
// ("+.w", "**.i", "%.f", ...), or any other builtin of the primitive
// environment that is no list or vector builtin (max, the bit and shift
// operators, "#-", not, sqrt, ...). The list and vector builtins (length,
// append, update, the vector combinators) have generated definitions and
// are lifted like user functions.
bool isPrimitiveCall(const std::string& name);

}  // namespace Trafos
