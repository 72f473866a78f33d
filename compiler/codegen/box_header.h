// The announcement of every box to the abstract machine: sizes, port and
// rule counts, entry labels, and which inputs each rule needs.
#pragma once

#include "backend/am_instr.h"
#include "backend/cost_env.h"
#include "syntax/absyn.h"

namespace orvo {

// Per box: Box b b heap stack inputs outputs rules b_init b_handler, Rule b
// with b_0, b_1, ..., one Require per rule. Heap and stack come from the
// cost table's entry b (0 without one). A box with two rule sets cannot be
// compiled and stops with a message naming it.
AMInstrs boxHeaderCode(const AbsSyn::Decls& decls, const CostEnv& costs);

// The rules of an unfair or fair body; stops naming the box for the other.
const AbsSyn::Matches& boxRules(const AbsSyn::BoxD& box);

}  // namespace orvo
