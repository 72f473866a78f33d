// The program's devices (streams, ports, interrupts, memory maps): one
// device instruction and one wire of each, sized by the box port at the
// other end of its first wire.
#pragma once

#include "backend/am_instr.h"
#include "codegen/part_tables.h"
#include "syntax/absyn.h"

namespace orvo {

// The device instructions of decls' devices, then their own wires, both in
// declaration order. wires is what wireCode made of decls. An input device
// that feeds no box input through an unbounded wire stops with an internal
// error naming it.
AMInstrs streamWireCode(const AMInstrs& wires, const PartTables& tables, const AbsSyn::Decls& decls);

}  // namespace orvo
