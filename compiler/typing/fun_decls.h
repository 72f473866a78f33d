// Typing a group of mutually recursive definitions together: every member
// is entered with a fresh monomorphic type before any is checked, and all
// are generalised once all are checked.
#pragma once

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// Members are functions of clauses, expression definitions and constants;
// the typed members come back in order.
AbsSyn::Decls t_fun_group(TcM& m, const AbsSyn::Decls& members);

}  // namespace Typing
