// mkVector at a vector type: the vector of canonical elements, whatever
// the integer argument.
#pragma once

#include "builtins/builtin_table.h"

namespace Builtins {

AbsSyn::Decls genMkVector(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);

}  // namespace Builtins
