// The generated C program of one OAM text: sizes and tables, the I/O code,
// the super-step commit and engineRun(), which holds the code of every box
// and function.
#pragma once

#include <iosfwd>
#include <string>

#include "oam2c/parse.h"

namespace oam2c {

// Writes the program after the header comment, with the folded constants;
// path goes to the CMain macro.
void make(std::ostream& out, const std::string& path, const InstrList& list, const InstrList& constants);

}  // namespace oam2c
