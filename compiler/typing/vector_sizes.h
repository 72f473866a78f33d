// A value whose vector sizes are known must have the sizes its signature
// gives: unification lets sizes differ, but a vector of three elements
// would go on as one of four.
#pragma once

#include "syntax/typedefs.h"

namespace Typing {

// Stops where value and declared, walked together, hold vectors of two
// different fixed sizes at one place.
void refuseVectorSizeMismatch(const TypeDefs::TypeP& value, const TypeDefs::TypeP& declared);

}  // namespace Typing
