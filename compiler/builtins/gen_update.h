// update and unsafeUpdate v n x at a vector type: the index is tested
// against 1 and the outermost size; in range, update yields mkVector of the
// index and unsafeUpdate its vector argument, out of range both yield the
// argument. The new element reaches neither result.
#pragma once

#include "builtins/builtin_table.h"

namespace Builtins {

AbsSyn::Decls genUpdate(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);
AbsSyn::Decls genUnsafeUpdate(const std::string& name, const Typing::TypeScheme& scheme,
                              const TypeDefs::TypeP& instance);

}  // namespace Builtins
