// lengthAcc acc xs: acc plus the length of a list, by a tail-recursive
// walk; of a vector, its outermost size (the accumulator is not used).
#pragma once

#include "builtins/builtin_table.h"

namespace Builtins {

AbsSyn::Decls genLengthAccList(const std::string& name, const Typing::TypeScheme& scheme,
                               const TypeDefs::TypeP& instance);
AbsSyn::Decls genLengthAccVector(const std::string& name, const Typing::TypeScheme& scheme,
                                 const TypeDefs::TypeP& instance);

}  // namespace Builtins
