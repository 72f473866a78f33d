// The compact prefix text of an internal type that OAM instructions carry
// ("i32", "t2bi", "l?", "(Tree:i)"), and the operand text of a type
// annotation.
#pragma once

#include <string>

#include "backend/operands.h"
#include "syntax/typedefs.h"

namespace orvo {

std::string typeString(const TypeDefs::TypeP& t);
// Typed: the type string in double quotes, unescaped; UnTyped: NullT.
std::string typeAnnotText(const TypeAnnot& a);

}  // namespace orvo
