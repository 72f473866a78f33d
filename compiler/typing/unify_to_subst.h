// One unification run on its own, for the type helpers that need the
// instance substitution of two types.
#pragma once

#include "syntax/subst.h"
#include "syntax/tc_types.h"

namespace Typing {

// The current substitution after unify t1 t2, run from the two
// environments; a type error stops the compilation with its text.
TypeDefs::TSubst unifyToSubst(const TEnv& typeEnv, const GlobalEnv& globalEnv, const TypeDefs::TypeP& t1,
                              const TypeDefs::TypeP& t2);

}  // namespace Typing
