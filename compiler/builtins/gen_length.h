// length xs: of a list, the tail call of lengthAcc from 0; of a vector, its
// outermost size.
#pragma once

#include "builtins/builtin_table.h"

namespace Builtins {

AbsSyn::Decls genLengthList(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);
AbsSyn::Decls genLengthVector(const std::string& name, const Typing::TypeScheme& scheme,
                              const TypeDefs::TypeP& instance);

}  // namespace Builtins
