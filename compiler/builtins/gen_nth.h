// nth xs n (also "@"): of a list, the element at n counted from 0, by a
// tail-recursive walk with no alternative for the empty list; of a vector,
// its first element whatever the index (the bounds test 1 to n decides
// nothing).
#pragma once

#include "builtins/builtin_table.h"

namespace Builtins {

AbsSyn::Decls genNthList(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);
// Stops, in this order, when the result type is not the element type, when
// the vector has no known size and when a level has size 0.
AbsSyn::Decls genNthVector(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);

}  // namespace Builtins
