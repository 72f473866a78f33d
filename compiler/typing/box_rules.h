// The rules and exception handlers of a box: each typed in a scope of its
// own, the types of their results unified.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// One rule: its patterns, one per input, and its result.
using BoxRule = std::pair<AbsSyn::Exps, AbsSyn::ExpP>;

// The rules' common result type and the typed rules, each pattern given its
// input's type; surplus patterns are dropped. No rules stop the compiler.
std::pair<TypeDefs::TypeP, std::vector<BoxRule>> t_box_rules(TcM& m, const std::vector<BoxRule>& rules,
                                                             const std::vector<TypeDefs::TypeP>& inputTypes);
// The handlers' common result type (none without handlers) and the typed
// handlers. A handler for anything but an exception stops the compiler.
std::pair<std::optional<TypeDefs::TypeP>, std::vector<AbsSyn::Handler>> t_handlers(
    TcM& m, const std::vector<AbsSyn::Handler>& handlers);

}  // namespace Typing
