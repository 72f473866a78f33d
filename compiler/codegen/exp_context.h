// What the expression compiler carries: the tables of the program and the
// enclosing frames it reads, and the label state it threads through a body
// so that every label-making form gets a stem of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "backend/am_instr.h"
#include "backend/cost_env.h"
#include "codegen/code_seq.h"
#include "codegen/frames.h"
#include "codegen/sized_results.h"

namespace orvo {

// (stem, i, j): the label stem is stem_i_j.
struct LabelState {
  std::string stem;
  int64_t i = 0;
  int64_t j = 0;
  bool operator==(const LabelState&) const = default;
};
std::string labelStem(const LabelState& s);
// The state whose j is one more: what a label-making form passes on.
LabelState nextLabelState(LabelState s);

struct ExpContext {
  CostEnv verifyCosts;  // the cost table followed by the builtins' costs
  NameSet ctors;        // data-constructor names
  Scopes arities;       // function arities per level, innermost first, globals last
  NameSet externs;      // foreign functions, called through CallExtern
  // The top-level signatures, which a value bound to a name or passed to a
  // function is brought into.
  std::shared_ptr<const Signatures> signatures = std::make_shared<const Signatures>();
  Frames frames;        // enclosing frames, innermost first
  // Below a bound, a profile or verify block, a trace or a coercion the
  // closing code must run, so a marked tail call is compiled as a call.
  bool plainCalls = false;
};

// The label state after an expression, and its instructions.
using Compiled = std::pair<LabelState, Code>;

// Appends the instructions of a part to code and returns the part's state.
LabelState appendCode(Code& code, Compiled part);

}  // namespace orvo
