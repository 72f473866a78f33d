// The functions of the resource-analysis path that must be monomorphic:
// those the program uses. A polymorphic function that nothing live uses
// is scanned (the types it names are declared as before) but translated
// no further: it is never printed, and the passes after the scan need the
// types of what they translate.
#pragma once

#include <string>
#include <unordered_set>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

using FunctionNames = std::unordered_set<std::string>;

// The names of the functions and constants that the program uses.
FunctionNames liveFunctions(const AbsSyn::AModule& p);

// Whether the type scheme of name keeps a type variable.
bool isPolymorphic(const Typing::TEnv& env, const std::string& name);

// The program without the polymorphic functions, and their signatures,
// that are not live.
AbsSyn::AModule withoutDeadPolymorphic(const Typing::TEnv& env, const AbsSyn::AModule& p, const FunctionNames& live);

}  // namespace Trafos
