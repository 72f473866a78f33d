// The generated comparison functions ("cmp%d") of value types, and the call
// of a comparison primitive.
#pragma once

#include <iosfwd>
#include <string>

#include "oam2c/typing.h"

namespace oam2c {

// The comparison number of the type of a type text; with an output, the
// functions still missing are written first.
int makeCmp(std::ostream* out, const std::string& typeText);
// The macro of the comparison op at the type of typeText.
void makeCmpCall(std::ostream& out, const std::string& op, const std::string& typeText);
void resetCmp();

}  // namespace oam2c
