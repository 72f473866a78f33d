// Expression macro expansion: macro applications, constants and parameterless
// macros are replaced by their expansions, macro marks removed, and vector
// sizes written as expressions computed.
//
// A macro argument keeps the meaning it has where the macro is applied: it
// is expanded there, once per use of its parameter. A macro's body sees its
// own parameters and the macros and constants of the place of use, but not
// the parameters of the macros around that place. Names bound by patterns,
// by a let and by a for loop hide macros and constants of the same name.
#pragma once

#include "macros/macro_env.h"
#include "syntax/absyn.h"

namespace AbsSyn {

// The whole program, with the macros and constants of its declaration list.
AModule expandMacros(const AModule& m);
// One expression, identifiers included (not a pattern).
ExpP macroExp(const MacroEnv& env, const ExpP& e);

}  // namespace AbsSyn
