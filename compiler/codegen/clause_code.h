// The clauses of a case function, and the destructuring of a pattern that
// stands for a whole argument.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/exp_context.h"
#include "syntax/absyn.h"

namespace orvo {

// One block per rule, labelled stem_k, stem_k+1, ...: match the argument,
// evaluate the body in a frame of the pattern's variables, return. Each
// body starts from the label state (stem, k, 0).
Code clauseCode(const ExpContext& ctx, const std::string& stem, int64_t firstClause, const AbsSyn::Matches& rules);
// Takes argument q apart when p is a constructor, tuple or vector pattern.
AMInstrs argDestructCode(const NameSet& ctors, const Frames& frames, int64_t q, const AbsSyn::ExpP& p);
// The frame of a clause: its patterns' variables numbered by first occurrence.
Frame clauseFrame(const NameSet& ctors, const std::string& name, const AbsSyn::Exps& patterns);

}  // namespace orvo
