// The trace of the builtin functions the first scan found, each with its
// scheme in the builtin type environment and the substitution that
// instantiates it. Nothing of it is computed without the debug switch.
#pragma once

#include "trafo_state/tras.h"

namespace TraMonad {

// Recorded uses, newest first.
void reportBuiltinFcts(const PList<BuiltinUse>& uses);

}  // namespace TraMonad
