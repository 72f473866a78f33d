// The byte-code linker: numbers every name of an instruction list (labels
// by their byte offset in the code), splits it into declarations and code
// and writes the binary file: the string, float and double tables, then the
// declaration and the code sections.
#pragma once

#include <string>

#include "backend/am_instr.h"

namespace orvo {

// The whole ".boam" file. A name that its table lacks stops with
// "can't find '<name>'" (texts quoted as in OAM text).
std::string linkAMCode(const AMInstrs& instrs);

}  // namespace orvo
