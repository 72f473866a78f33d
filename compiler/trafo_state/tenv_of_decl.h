// The type-environment entries a declaration contributes to the
// transformed program: signatures and synonyms by their type, a union by
// its constructor names, each constructor by its argument names and type.
#pragma once

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace TraMonad {

// A union u and its constructors are typed with the variable Id u. A
// constructor named like its union keeps the union's name list with its own
// type; of two constructors of one name the later one counts.
Typing::TEnv mkTEnv(const AbsSyn::DeclP& d);

}  // namespace TraMonad
