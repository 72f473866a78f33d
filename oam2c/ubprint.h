// The generated print functions ("dump%d") of value types.
#pragma once

#include <iosfwd>

#include "oam2c/typing.h"

namespace oam2c {

// The print number of t; with an output, the functions still missing are
// written first. Without one, t's function must have been written.
int makePrint(std::ostream* out, const TypeRef& t);
// Forgets every print function (a fresh program).
void resetPrint();

}  // namespace oam2c
