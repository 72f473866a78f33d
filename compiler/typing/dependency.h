// Dependency analysis of declarations: the services on patterns.
#pragma once

#include "syntax/absyn.h"

namespace Typing {

// The variables that the patterns bind, in order and with repetitions;
// identifier patterns named in excluded are left out (as-names never are).
AbsSyn::Names usedNames(const AbsSyn::Names& excluded, const AbsSyn::Exps& patterns);

}  // namespace Typing
