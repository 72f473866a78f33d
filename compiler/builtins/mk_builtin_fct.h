// The entry of builtin generation: the declarations that implement one
// builtin at one instance type, found by the builtin's name.
#pragma once

#include <string>

#include "builtins/builtin_table.h"

namespace Builtins {

// The table's first form of name whose guard holds makes the declarations.
// Otherwise "@" is generated as "nth", ":" needs none, and any other name
// stops: "Don't know hwo to create a builtin fct '<name>' for type <type>".
AbsSyn::Decls mkBuiltinFct(const BuiltinTable& table, const std::string& name, const Typing::TypeScheme& scheme,
                           const TypeDefs::TypeP& instance);

}  // namespace Builtins
