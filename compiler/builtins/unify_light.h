// Light unification: the type checker's unify run on two types in a fresh,
// private checking state, for the substitution that makes them equal. No
// declaration is checked and the compiler's own substitutions stay untouched.
#pragma once

#include <variant>

#include "syntax/subst.h"
#include "typing/tc_error.h"
#include "syntax/tc_types.h"

namespace Builtins {

// The substitution, or the checker's error. With the debug switch on, first
// the line "..%+ unify_light: trying to unify 't1' with 't2'".
std::variant<TypeDefs::TSubst, Typing::TcError> unifyLightOutcome(const Typing::TEnv& typeEnv,
                                                                  const Typing::GlobalEnv& globalEnv,
                                                                  const TypeDefs::TypeP& t1, const TypeDefs::TypeP& t2);

// The same; types that do not unify stop the compiler with the error's text.
TypeDefs::TSubst unify_light(const Typing::TEnv& typeEnv, const Typing::GlobalEnv& globalEnv, const TypeDefs::TypeP& t1,
                             const TypeDefs::TypeP& t2);

}  // namespace Builtins
