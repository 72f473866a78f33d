// How deep the code pushes from a point on: pushes written in the program
// are plain stores, and one test of the stack covers a frame's code from
// its entry, or from a call's return, up to the next call on every path
// (the deepest of them); a label takes the depth of the jumps to it, and
// where the depth cannot be told a new test starts.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "oam2c/parse.h"

namespace oam2c {

// The code instructions before which the stack is tested, with the cells
// the code from there needs.
using StackNeeds = std::unordered_map<const Instr*, int64_t>;
StackNeeds stackNeeds(const InstrList& list);

}  // namespace oam2c
