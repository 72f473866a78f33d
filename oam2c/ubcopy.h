// The generated functions ("copy%d") that copy a value into a wire's
// memory. Each checks its writes against copyLimit, the end of the region
// the runtime has given the wire, and raises WireOverflow rather than
// writing past it.
#pragma once

#include <iosfwd>

#include "oam2c/typing.h"

namespace oam2c {

// The copy number of t, or -1 when its values are copied as one cell.
int makeWireCopy(std::ostream* out, const TypeRef& t);
void resetCopy();

}  // namespace oam2c
