// The operands of the code checked against what the program declares, before
// any C is written from them: jumps and calls go to labels defined once,
// variables lie in their frame, and counts of cells taken from the stack fit
// the stack the program reserves.
#pragma once

#include <cstdint>

#include "oam2c/parse.h"

namespace oam2c {

// Stops with one message naming the operand and its OAM line.
void checkOperands(const InstrList& list, int32_t stackCells);

}  // namespace oam2c
