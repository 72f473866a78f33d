// The local declarations of a let: signatures and definitions, checked in
// dependency order; each definition enters the type environment under its
// name, generalised. The caller scopes the environments.
#pragma once

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

AbsSyn::Decls tcLocalDecls(TcM& m, const AbsSyn::Decls& decls);
// A signature is matched against the name's type, which it may only make
// more specific, and comes back as it is; a definition comes back as a
// function of one clause without patterns. Anything else stops the compiler.
AbsSyn::DeclP tcLocalDecl(TcM& m, const AbsSyn::DeclP& d);

}  // namespace Typing
