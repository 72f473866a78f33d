// Sizes of numeric literals. A literal's type has an open size at first,
// which stands for the bits its value needs; where the literal meets a sized
// type of its kind (an operand of a declared size, a declared result) it
// takes that size, so `2 * n` is at the size of n. The sizes still open when
// a declaration has been checked become the literals' own. A literal whose
// value does not fit the size it took is named in a warning.
#pragma once

#include <cstdint>

#include "typing/tc_monad.h"

namespace Typing {

// The type of the literal e of a sized base kind whose value needs `bits`.
TypeDefs::TypeP literalTypeOf(TcM& m, const AbsSyn::ExpP& e, TypeDefs::TagKind kind, int64_t bits);
// Binds every open size met since the last call to the bits it stands for.
void settleLiteralSizes(TcM& m);

}  // namespace Typing
