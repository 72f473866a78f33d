// The local definitions of a let: each value into the next slot of the
// let's frame.
#pragma once

#include <cstdint>

#include "codegen/exp_context.h"
#include "codegen/sized_results.h"
#include "syntax/absyn.h"

namespace orvo {

struct LocalDefs {
  LabelState state;  // for the next definition's expression
  int64_t slot = 0;  // of the next value definition
  Code code;
};

// A constant or a one-clause function without parameters: its value, then
// MakeVar slot, brought into the type of its signature among sigs first.
// A type signature: nothing. Stops with "local definitions
// can only be variables: <source>" for anything else.
LocalDefs localDefsCode(const ExpContext& ctx, const Signatures& sigs, const AbsSyn::DeclP& d, LocalDefs acc);

}  // namespace orvo
