// The local declarations of a let: signatures and definitions, checked in
// dependency order; each definition enters the type environment under its
// name, generalised. The caller scopes the environments.
#pragma once

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

AbsSyn::Decls tcLocalDecls(TcM& m, const AbsSyn::Decls& decls);

}  // namespace Typing
