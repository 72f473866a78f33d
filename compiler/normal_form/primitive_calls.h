// The calls boxing never redirects to a lifted copy: primitives have no
// definition a copy could be made of.
#pragma once

#include <string>

#include "syntax/absyn.h"

namespace Trafos {

// An operator of the precedence table, "div.i", "mod.i", a typed operator
// ("+.w", "**.i", "%.f", ...), or any other builtin of the primitive
// environment that is no list or vector builtin (max, the bit and shift
// operators, "#-", not, sqrt, ...). The list and vector builtins (length,
// append, update, the vector combinators) have generated definitions and
// are lifted like user functions.
bool isPrimitiveCall(const std::string& name);

// A list builtin other than ":" whose first argument is a string ("++",
// length, "@" on a string): the road compiles it to its primitive, so the
// analysis keeps it as that typed application, with no generated
// definition.
bool isStringPrimitive(const std::string& name, const AbsSyn::Exps& args);

// Either of the two.
bool isPrimitiveCall(const std::string& name, const AbsSyn::Exps& args);

}  // namespace Trafos
