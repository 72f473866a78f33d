// The generated code of a vector builtin reads the vector's elements
// through the indexing builtin, which an empty vector cannot give.
#pragma once

#include <optional>
#include <string>

#include "syntax/typedefs.h"

namespace Builtins {

// The vector type with a level of size 0 that the builtin, at the instance
// type, or one of the helpers its code calls indexes; none when no
// indexing meets an empty vector.
std::optional<TypeDefs::TypeP> emptyVectorIndexed(const std::string& builtin, const TypeDefs::TypeP& instance);

}  // namespace Builtins
