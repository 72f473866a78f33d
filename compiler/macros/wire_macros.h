// Wiring macros: raw wiring forms become plain wiring declarations, box
// references become names (an index appends its value in decimal), for
// loops are unrolled, and wiring-macro applications are replaced by the
// instantiated bodies. Each declaration list is a level of its own.
#pragma once

#include "macros/macro_env.h"
#include "syntax/absyn.h"

namespace AbsSyn {

// The program's declarations, with env as the table of expression macros
// and constants.
AModule expandWireMacros(const MacroEnv& env, const AModule& m);
// One declaration list: its own macros and constants come before the outer
// ones; only its own wiring macros are visible.
Decls expandWireDecls(const MacroEnv& outerEnv, const Decls& outerConstants, const Decls& ds);

}  // namespace AbsSyn
