// How deep the code pushes from a point on: pushes written in the program
// are plain stores, and one test of the stack before the first of a run of
// them covers the deepest point the run reaches before it calls, branches,
// ends, or does something whose depth the translator cannot tell.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "oam2c/parse.h"

namespace oam2c {

// The code instructions before which the stack is tested, with the cells
// the run from there needs.
using StackNeeds = std::unordered_map<const Instr*, int64_t>;
StackNeeds stackNeeds(const InstrList& list);

}  // namespace oam2c
