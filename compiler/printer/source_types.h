// Conversions between internal types and source-level type syntax, so that
// generated declarations can carry written types.
#pragma once

#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace TrafosAux {

// The source-level form of an internal type: unsized int, nat and word as
// size 32, unsized float as size 0, time and space (with a warning on
// standard error) as the constructors TIME and SPACE, sizes as their digits.
// Fresh type variables and malformed base types are internal errors.
AbsSyn::TypeP type2atype(const TypeDefs::TypeP& t);
// The internal form of a source-level type; sizes of base types dropped,
// lists as their generated ?list data type, TIME, SPACE and digit names read
// back as time, space and size types.
TypeDefs::TypeP atype2type(const AbsSyn::TypeP& a);

}  // namespace TrafosAux
