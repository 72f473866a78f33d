// Type checking a whole program: every top-level declaration typed in
// dependency order, then finished under the substitution that all of them
// produced. A type error stops the compilation with its text.
#pragma once

#include <optional>

#include "syntax/absyn.h"
#include "typing/dependency.h"
#include "typing/tc_state.h"

namespace Typing {

struct GlobalTcResult {
  DepGroups groups;  // none when the hack switch orders by source alone
  AbsSyn::AModule program;       // in checking order
  std::optional<TcState> state;  // none when nothing was checked
  // The same declarations in source order, each where it first stands: what
  // code generation takes, as its output follows the source.
  AbsSyn::AModule inSource;
};

// The builtin names' type schemes and kinds; a later entry of one name
// replaces an earlier one.
TEnv builtinTypeEnv(bool floatIndex);
GlobalEnv builtinTypeEnv2(bool floatIndex);

GlobalTcResult t_global_decls(bool floatIndex, const AbsSyn::AModule& program, bool verbose);

}  // namespace Typing
