// Typing one top-level declaration, or one group of mutually dependent
// ones, in the state that the declarations checked before have left.
#pragma once

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// By the declaration's kind; the kinds without types come back unchanged.
// verbose is handed on to the typing of constants only.
AbsSyn::DeclP t_global_decl(TcM& m, bool verbose, const AbsSyn::DeclP& d);
// A cyclic dependency group of several declarations: data types enter their
// names before any is converted; definitions are typed together.
AbsSyn::Decls t_group_decls(TcM& m, bool verbose, const AbsSyn::Decls& members);

}  // namespace Typing
