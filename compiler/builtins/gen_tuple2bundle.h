// tuple2bundle of a tuple: its components, each wrapped in the wire of its
// type, packed into the bundle of the tuple's components.
#pragma once

#include "builtins/builtin_table.h"

namespace Builtins {

// The scheme is not used; with the debug switch on, "..%+ mkBuiltinFct:
// tuple2bundle for type: <instance>".
AbsSyn::Decls genTuple2Bundle(const std::string& name, const Typing::TypeScheme& scheme,
                              const TypeDefs::TypeP& instance);

}  // namespace Builtins
