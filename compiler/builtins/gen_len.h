// len xs of a list: 0 for the empty list, one more than the tail's len
// (a recursion that is no tail call) for a cell.
#pragma once

#include "builtins/builtin_table.h"

namespace Builtins {

AbsSyn::Decls genLenList(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);

}  // namespace Builtins
