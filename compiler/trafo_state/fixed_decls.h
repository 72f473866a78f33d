// The declarations every transformed program begins with: the three unit
// unions, and, when the program raises an exception, the union ?excns of
// the raised exceptions with the function raiseException the let-normal
// form calls for a raise.
#pragma once

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace TraMonad {

// ?uunit {?Unit}, ?tuple0 {?T0}, ?bundle0 {?B0}.
const AbsSyn::Decls& unitDecls();

// For the ConstrE of type ?excns in decls: ?excns with a constructor per
// exception they name, first appearance first, its argument typed as te
// (or the builtin types) types the exception; raiseException :: ?excns ->
// ?excns and raiseException e = e. Nothing for a program without them.
AbsSyn::Decls raiseDecls(const AbsSyn::Decls& decls, const Typing::TEnv& te);

}  // namespace TraMonad
