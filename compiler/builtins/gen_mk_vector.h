// mkVector at a vector type: the vector of canonical elements, whatever
// the integer argument.
#pragma once

#include "builtins/builtin_table.h"
#include "builtins/canon_elem.h"

namespace Builtins {

// The elements of a vector of the program's unions need their constructors.
AbsSyn::Decls genMkVector(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance,
                          const CanonUnions& unions = {});

}  // namespace Builtins
