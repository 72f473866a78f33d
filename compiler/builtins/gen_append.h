// append xs ys (also "++"): of two lists, the first's cells rebuilt in
// front of the second by a recursion that is no tail call; of two vectors of
// fixed sizes, both taken apart and their elements put into the vector of
// the summed size, without a loop or a helper.
#pragma once

#include "builtins/builtin_table.h"

namespace Builtins {

AbsSyn::Decls genAppendList(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);
// The scheme is not used. Stops, in this order, when the instance has not
// two arguments, when the first is no vector of one size and element type,
// when either has no size and when either has no vector shape.
AbsSyn::Decls genAppendVector(const std::string& name, const Typing::TypeScheme& scheme,
                              const TypeDefs::TypeP& instance);

}  // namespace Builtins
