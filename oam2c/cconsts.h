// Constant folding: code that builds a value from literals alone becomes one
// instruction that pushes a precomputed value, written as static arrays of
// heap cells.
#pragma once

#include <iosfwd>

#include "oam2c/parse.h"

namespace oam2c {

// Folds list in place; the constants, newest first, each its run of
// instructions followed by an Extension.MkConstant with its number.
InstrList initConstants(InstrList& list);
// Writes the arrays of the constants; nothing when there are none.
void makeConstants(std::ostream& out, const InstrList& consts);
// The bytes of a string operand's text.
std::string expandString(const Instr& in);

}  // namespace oam2c
