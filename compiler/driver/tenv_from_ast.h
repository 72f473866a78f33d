// The type environment of a program's declared function types.
#pragma once

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace orvo {

// One monomorphic entry per function type declaration, the last of one name
// winning; the name "DUMMY" is dropped.
Typing::TEnv mkTEnvFromAST(const AbsSyn::AModule& module);

}  // namespace orvo
