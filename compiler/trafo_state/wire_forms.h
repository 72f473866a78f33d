// The wire forms of values and types: a no-value expression as the ?NOVAL
// constructor of its wire type, an application of or a reference to a
// constructor as a constructor expression, the carried type of a wire
// type, and the tuple-type test of the transformations.
#pragma once

#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace TraMonad {

// Rewrites the top node only; every other variant is returned as it is.
// Stops on a no-value expression without a type, or with a wire type that
// carries none.
AbsSyn::ExpP convertWireNoval(const AbsSyn::ExpP& e);
// The carried type of a ?wire type that has one; any other type itself.
TypeDefs::TypeP unwrapWireTy(const TypeDefs::TypeP& t);
// Ttuple, or a data type whose name begins with "?tuple" (unlike
// TypeDefs::isTupleTy, not "tuple").
bool isTupleTy(const TypeDefs::TypeP& t);

}  // namespace TraMonad
