// The type environment of the transformed program: the base environment
// without the exceptions, the entries of the union, unit and generated
// declarations merged in, the constants' types reduced, and the special
// entries listing the program's constants, functions, boxes and lifted
// functions.
#pragma once

#include <string>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"
#include "trafo_state/plist.h"

namespace TraMonad {

// ds: the declarations whose entries are merged, the last one first; of
// two values of one key the one merged earlier stays when it lists names.
// lifted: the recorded lifted functions, newest first (empty without
// lifting).
Typing::TEnv transformedTEnv(const Typing::TEnv& te, const AbsSyn::Decls& decls, const AbsSyn::Decls& ds,
                             const PList<std::string>& lifted);

}  // namespace TraMonad
