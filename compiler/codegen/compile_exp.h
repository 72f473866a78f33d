// The expression compiler: the instructions that leave an expression's
// value on top of the stack.
#pragma once

#include "codegen/exp_context.h"
#include "syntax/absyn.h"

namespace orvo {

// Stops with "cannot compile: <source>" for the forms without a translation.
Compiled compileExp(const ExpContext& ctx, const LabelState& state, const AbsSyn::ExpP& e);

}  // namespace orvo
