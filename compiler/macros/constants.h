// Compile-time evaluation of integer and truth-value expressions: sizes,
// indices, loop bounds and counts written as expressions. Integers are
// signed 64-bit values; +, -, * and powers wrap around, / and % round the
// quotient toward negative infinity. Every failure stops the compilation.
#pragma once

#include <cstdint>

#include "syntax/absyn.h"

namespace AbsSyn {

// Names denote the first ConstantD of that name in constants; other
// declarations in the list are skipped.
int64_t evalConstInt(const Decls& constants, const ExpP& e);
bool evalConstBool(const Decls& constants, const ExpP& e);

}  // namespace AbsSyn
