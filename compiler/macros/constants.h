// Compile-time evaluation of integer and truth-value expressions: sizes,
// indices, loop bounds and counts written as expressions. Integers are
// signed 64-bit values; +, -, * and powers wrap around, / and % round the
// quotient toward negative infinity. Every failure stops the compilation.
#pragma once

#include <cstdint>
#include <string>

#include "syntax/absyn.h"
#include "syntax/env.h"

namespace AbsSyn {

// Names denote the first ConstantD of that name in constants; other
// declarations in the list are skipped.
int64_t evalConstInt(const Decls& constants, const ExpP& e);
bool evalConstBool(const Decls& constants, const ExpP& e);

// The constants' definitions by name, for many evaluations in one scope.
using ConstantTable = orvo::Env<std::string, ExpP>;
// The first ConstantD of each name in constants, in front of outer.
ConstantTable constantTable(const Decls& constants, ConstantTable outer = {});
int64_t evalConstIntIn(const ConstantTable& constants, const ExpP& e);
bool evalConstBoolIn(const ConstantTable& constants, const ExpP& e);

}  // namespace AbsSyn
