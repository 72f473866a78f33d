// The closure of one used builtin over the dependency table: the builtins
// to generate for it, each helper before the builtins that call it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "syntax/typedefs.h"

namespace Builtins {

// A builtin name and the instance type at which it is used or generated.
using BuiltinUse = std::pair<std::string, TypeDefs::TypeP>;

// The helpers' closures in table order, then the builtin itself. Under the
// vecdef-hack switch "vecdef" is listed (and expanded) as "vecdef_HACK". A
// pair can repeat across the results of two uses; the caller drops repeats.
std::vector<BuiltinUse> neededBuiltinFcts(const std::string& name, const TypeDefs::TypeP& instance);

}  // namespace Builtins
