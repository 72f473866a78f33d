// The first scan of the resource-analysis path: what the program in
// let-normal form uses (list, tuple, vector, wire and bundle types,
// coercions, builtins at their types, the functions to lift, the calls that
// need a return label, the declarations that read top-level constants),
// recorded in the transformation state. The program itself is unchanged.
#pragma once

#include "normal_form/live_functions.h"
#include "syntax/absyn.h"
#include "trafo_state/tras.h"

namespace Trafos {

// Every declaration in order; a top-level definition without parameters
// is scanned as the constant it is. The live functions, where the scan
// had to find them: always when some function is polymorphic.
std::optional<FunctionNames> scanit(TraMonad::TraM& m, const AbsSyn::AModule& p);
void scanit(TraMonad::TraM& m, const AbsSyn::DeclP& d);
void scanit(TraMonad::TraM& m, const AbsSyn::Body& b);
// The result side only.
void scanit(TraMonad::TraM& m, const AbsSyn::Match& rule);
void scanit(TraMonad::TraM& m, const AbsSyn::ExpP& e);
// The list, tuple and vector types a source type holds.
void scanit(TraMonad::TraM& m, const AbsSyn::TypeP& t);

}  // namespace Trafos
