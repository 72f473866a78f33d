// The code of a function: one block per clause, tried in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "codegen/exp_context.h"
#include "syntax/absyn.h"

namespace orvo {

// Blocks L_k, L_k+1, ... (L the function's label under ctx's frames): match
// the arguments, take them apart, evaluate the body with its self tail
// calls marked, bring it into the result type of the function's signature,
// return. Stops with an internal error when the function has
// no arity in ctx.
AMInstrs functionCode(const ExpContext& ctx, const std::string& name, int64_t first, int64_t frameSize,
                      const std::vector<AbsSyn::Clause>& clauses);

// Label L, CreateFrame, the clause blocks, Function L with their labels.
AMInstrs functionBlock(const ExpContext& ctx, const std::string& name, const std::vector<AbsSyn::Clause>& clauses);

}  // namespace orvo
