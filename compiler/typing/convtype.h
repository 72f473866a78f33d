// Types written in the source made into internal types.
#pragma once

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// Reads the global environment and changes nothing: a named type must be a
// declared data type, else the compilation stops ("expected constructed type
// for ..."). Sizes are taken as written; variables by name, never fresh.
TypeDefs::TypeP convtype(TcM& m, const AbsSyn::TypeP& t);

}  // namespace Typing
