// Labels are plain concatenations of names and counters, so the labels of
// two functions can coincide (a function named like another's clause
// label); the whole program's code is checked once.
#pragma once

#include "backend/am_instr.h"

namespace orvo {

// Stops with "duplicate label in the generated code: <label>" for the first
// label defined twice. Every copy of block in code is left out and block
// counted once, after the rest (the runtime entry blocks, of which a
// generated main box brings a copy of its own).
void checkUniqueLabels(const AMInstrs& code, const AMInstrs& block = {});

}  // namespace orvo
