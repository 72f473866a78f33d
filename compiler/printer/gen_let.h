// Generated let expressions: bindings put around an expression.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"

namespace TrafosAux {

// GLetE of one FunD0 per binding, in order, around e with e's annotations;
// e itself for no bindings.
AbsSyn::ExpP mkGLetE(const std::vector<std::pair<std::string, AbsSyn::ExpP>>& bindings, const AbsSyn::ExpP& e);

}  // namespace TrafosAux
