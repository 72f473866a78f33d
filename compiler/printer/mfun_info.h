// The clauses of each function gathered into one declaration.
#pragma once

#include "syntax/absyn.h"

namespace TrafosAux {

// The declarations other than FunD in their order, then one MFunD per
// function name in the order of first occurrence, holding the function's
// clauses in their order.
AbsSyn::Decls auxMFunInfo(const AbsSyn::Decls& decls);

}  // namespace TrafosAux
