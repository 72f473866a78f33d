// Typing a pattern as an expression once its variables are bound. The
// expression checker has no rule for as-patterns: at any depth, `x as p` is
// typed as p and records p's type; x was bound by the pattern checker.
#pragma once

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

AbsSyn::ExpP tcPattern(TcM& m, const AbsSyn::ExpP& pattern);

}  // namespace Typing
