// The code of a box: its entry (input copies, frame), one matching block
// per rule, and the handler entry whose rules match raised exceptions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "codegen/exp_context.h"
#include "syntax/absyn.h"

namespace orvo {

// The blocks b_k, b_k+1, ... of the rules: match the inputs, take apart and
// consume them, evaluate the right side, write the outputs, schedule.
AMInstrs ruleListCode(const ExpContext& ctx, const std::string& box, int64_t first, bool fair,
                      const AbsSyn::Matches& rules, int64_t inputs, int64_t outputs);

// The whole block under the label box, with box_handler after the rules
// when there are handlers. Rules are bounded by the time-out's time, when
// it has one. A box without rules gets CreateFrame 0.
AMInstrs handlerCode(const ExpContext& ctx, bool fair, const std::string& box,
                     const std::vector<AbsSyn::PortGroup>& inputs, const std::vector<AbsSyn::PortGroup>& outputs,
                     const AbsSyn::Matches& rules, const AbsSyn::Bounds& bounds,
                     const std::vector<AbsSyn::Handler>& handlers);

// The blocks h_k, h_k+1, ... of the handlers: match the exception, take its
// value apart as a rule pattern is, evaluate, write the outputs, schedule.
AMInstrs handlerRuleCode(const ExpContext& ctx, const std::string& handlerLabel, int64_t first,
                         const std::vector<AbsSyn::Handler>& handlers, int64_t outputs);

}  // namespace orvo
