// Small declaration helpers of the transformations: a parameterless
// function as a plain binding, and the "NAME" entry of a type environment.
#pragma once

#include <string>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

// FunD f [] e and MFunD f [([], e)] as FunD0 f e; any other MFunD stops;
// every other declaration as it is.
AbsSyn::DeclP funD2funD0(const AbsSyn::DeclP& d);

// te with "NAME" bound to the data type of that name, unless te has one.
Typing::TEnv setNameInTE(const Typing::TEnv& te, const std::string& name);

}  // namespace Trafos
