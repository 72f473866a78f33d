// The rewriting passes between the reader and the tables: dead code out,
// runs of related instructions merged into the translator's own opcodes.
#pragma once

#include "oam2c/parse.h"

namespace oam2c {

// Runs the ten passes in their fixed order.
void filter(InstrList& list);

}  // namespace oam2c
