// A value whose vector sizes are known must have the sizes that its
// signature, the parameter it is passed to, the value a pattern matches and
// the other branches of one value give: unification lets sizes differ, but
// a vector of three elements would go on as one of four, and the code that
// takes a vector pattern apart reads as many elements as the pattern has.
#pragma once

#include <string>
#include <vector>

#include "syntax/typedefs.h"
#include "typing/location.h"
#include "typing/tc_monad.h"

namespace Typing {

// Stops, quoting the position at, where value and declared, walked
// together, hold vectors of two different fixed sizes at one place.
void refuseVectorSizeMismatch(const TypeDefs::TypeP& value, const TypeDefs::TypeP& declared,
                              const std::string& at = showLocation());

// unifyList, each pair's vector sizes first held to each other: the
// branches, alternatives and elements that make one value.
void unifySizedList(TcM& m, const std::vector<TypeDefs::TypeP>& types);

}  // namespace Typing
