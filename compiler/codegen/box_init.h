// The initialisation blocks: the values that wires hold before any box has
// run, written by the box or stream that writes each wire.
#pragma once

#include "codegen/box_ports.h"
#include "codegen/exp_context.h"
#include "syntax/absyn.h"

namespace orvo {

// One block per writer, in writer-name order: Label w_init, per initial
// value its code and Write to the writer's output, Schedule. Initial
// declarations come before link properties. ctx carries the tables (no
// costs, no frames). Each value starts from the label state (w_init, its
// index in the block, 0). A box or port that is not declared stops with
// an internal error.
AMInstrs boxInitCode(const ExpContext& ctx, const BoxPortTable& boxes, const AbsSyn::Decls& decls);

}  // namespace orvo
