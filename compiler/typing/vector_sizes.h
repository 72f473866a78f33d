// A value whose vector sizes are known must have the sizes that its
// signature, the parameter it is passed to or the value a pattern matches
// give: unification lets sizes differ, but a vector of three elements would
// go on as one of four, and the code that takes a vector pattern apart
// reads as many elements as the pattern has.
#pragma once

#include <string>

#include "syntax/typedefs.h"
#include "typing/location.h"

namespace Typing {

// Stops, quoting the position at, where value and declared, walked
// together, hold vectors of two different fixed sizes at one place.
void refuseVectorSizeMismatch(const TypeDefs::TypeP& value, const TypeDefs::TypeP& declared,
                              const std::string& at = showLocation());

}  // namespace Typing
