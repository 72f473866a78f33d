// The definitions of the builtin functions the program uses: every recorded
// use and every auxiliary builtin its code calls, each once, at its
// instance type, auxiliary ones ahead of their callers.
#pragma once

#include <vector>

#include "syntax/absyn.h"
#include "trafo_state/builtin_generator.h"
#include "trafo_state/tras.h"

namespace TraMonad {

// The uses to generate for the recorded ones, in order: each use's
// closure, repeated uses left out.
std::vector<BuiltinUse> unfoldBuiltinUses(const std::vector<BuiltinUse>& recorded, const BuiltinGenerator& gen);
// A name the builtin type environment lacks is made with the scheme int.
AbsSyn::Decls required_builtin_fcts(TraM& m, const BuiltinGenerator& gen);

}  // namespace TraMonad
