// The set-up of the transformation state after the first scan: the found
// builtins reported, every function checked for a type, the tuples of
// function arguments and box inputs recorded, the wire mapping and the
// unique wire names built, the derived declarations generated, and the
// type environment and program of the transformed program made, stored in
// the state and returned.
#pragma once

#include <utility>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"
#include "trafo_state/builtin_generator.h"
#include "trafo_state/tras.h"

namespace TraMonad {

// The two options of the compiler's record the set-up reads.
struct TrafoOptions {
  bool emitBuiltins = true;  // generate the builtin functions' definitions
  bool liftFcts = true;      // list the recorded lifted functions
};

// te: the scanned state's environment with "HASCONSTANTS" added; program:
// the scanned program. The result (new environment, new program) is also
// left in trasTEnv and trasAST.
std::pair<Typing::TEnv, AbsSyn::AModule> init_trafos(TraM& m, const TrafoOptions& args, const BuiltinGenerator& gen,
                                                      const Typing::TEnv& te, const AbsSyn::AModule& program);

}  // namespace TraMonad
