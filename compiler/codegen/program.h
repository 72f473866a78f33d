// The code generator's entry: the whole program as one instruction list.
#pragma once

#include "backend/am_instr.h"
#include "syntax/absyn.h"

namespace orvo {

// In order: union and exception declarations (each once), the code of every
// declaration in dependency order, box headers, initialisation blocks,
// devices, the runtime entries, the wires. Two or more top-level
// expressions become the box "_exp_main" (with a warning on standard
// error); operations become their boxes. With withCosts the cost summary
// sizes boxes and wires. Stops when a label is defined twice.
AMInstrs compileProgram(const AbsSyn::AModule& program, bool withCosts);

}  // namespace orvo
