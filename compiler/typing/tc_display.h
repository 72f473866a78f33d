// Texts of the type checker's environments and kinds for messages and traces.
#pragma once

#include <string>

#include "syntax/tc_types.h"

namespace Typing {

// "GlFun 2", "GlCons (-1)", "GlBox [(\"x\",int)] [(\"y\",bool)]".
std::string showGlobalKind(const GlobalKind& k);
// The entries whose name begins with "#", as "fromList [(\"#c\",([],t)),...]".
std::string tcCafB(const TEnv& env);
// The empty environment, used where no type check ran.
TEnv tcEmptyEnv();

}  // namespace Typing
