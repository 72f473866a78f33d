// The text form of the user part of a type environment, for dumps.
#pragma once

#include <string>

#include "syntax/tc_types.h"

namespace TrafosAux {

// The pair display of a scheme: ([Id "a"],a->a).
std::string showTypeScheme(const Typing::TypeScheme& s);
// One line ("name",scheme) per entry in ascending key order, each ended by a
// line break; the builtin names are left out.
std::string auxListCaf(const Typing::TEnv& env);

}  // namespace TrafosAux
