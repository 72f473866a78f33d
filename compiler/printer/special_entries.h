// Look-ups in the special entries of a type environment: entries under an
// upper-case key whose scheme lists names as its quantified variables.
#pragma once

#include <string>
#include <unordered_set>

#include "syntax/tc_types.h"

namespace TrafosAux {

// Whether name is one of the lifted functions ("LIFTED_FCTS").
bool liftedFctsInTE(const Typing::TEnv& env, const std::string& name);
// The lifted functions as a set, made once for many look-ups; the same
// stops as liftedFctsInTE.
std::unordered_set<std::string> liftedFctSetInTE(const Typing::TEnv& env);
// Whether name is one of the top-level constants ("CONSTANTS").
bool isConstInTE(const std::string& name, const Typing::TEnv& env);
// Whether name is one of the top-level functions ("GLOBALS"); false where
// the environment has no such entry.
bool isGlobalInTE(const std::string& name, const Typing::TEnv& env);
// Whether name is one of the foreign imports ("FOREIGN_FCTS"); false where
// the environment has no such entry.
bool isForeignInTE(const std::string& name, const Typing::TEnv& env);

}  // namespace TrafosAux
