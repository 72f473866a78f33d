// Lifting of expressions to the generated wire and bundle types boxing
// places them in: a value passes through a let that binds it to a fresh
// name, into a wire and, for a bundle, into a one-element bundle. Both
// stop the compilation where an expression cannot stand for the target.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"
#include "syntax/typedefs.h"

namespace TraMonad {

// The lifted expression and the requests to lift a function ("?f..." names)
// to a type.
using LiftRequests = std::vector<std::pair<std::string, TypeDefs::TypeP>>;
using Lifted = std::pair<AbsSyn::ExpP, LiftRequests>;

// A NoMatchE, WildE or UndefE, or a constructor named "?NOVAL...".
bool isNoValueExp(const AbsSyn::ExpP& e);

// e, which must carry a type, lifted to a wire or bundle type, or returned
// as it is when of the target type. env prints e in the messages.
Lifted bundle_up_generic(const Typing::TEnv& env, const TypeDefs::TypeP& ty, const AbsSyn::ExpP& e);

// By the kind of e: literals and variables as they are or lifted, no-values
// as the ?NOVAL constructor of their type, constructor applications wrapped
// into wire or bundle form; the compound kinds boxing takes apart stop.
Lifted bundle_up_expression(const Typing::TEnv& env, const std::optional<TypeDefs::TypeP>& mty, const AbsSyn::ExpP& e);

}  // namespace TraMonad
