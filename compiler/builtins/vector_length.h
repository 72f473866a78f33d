// The vector forms of length and lengthAcc: a vector's length is its type's
// outermost size, so the function only takes its argument apart and
// returns that constant; an accumulator in front is not used.
#pragma once

#include "builtins/gen_frame.h"

namespace Builtins {

enum class Accumulator { None, First };

// With the debug switch on: "..%% <name> instantiated to <T>; elem_ty:
// <element>; idx_ty: int" when the declared type is made.
AbsSyn::Decls vectorLengthDecls(const std::string& name, const TypeDefs::TypeP& instantiated,
                                const TypeDefs::TypeP& vector, Accumulator acc);

}  // namespace Builtins
