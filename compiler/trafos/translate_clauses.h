// The clauses of translateExp, each built where its rule is described; the
// dispatch in translate_exp.cpp tries them in their fixed order.
#pragma once

#include <optional>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos::Clauses {

using AbsSyn::ExpP;
using Typing::TEnv;
using TypeDefs::TypeP;

// Nil: "[]" applied to nothing (every context: a stop where it is neither
// a list nor a vector), and the constructor "[]" under a ?list or ?vector
// type (absent elsewhere).
ExpP nilApplication(const TEnv& env, const TypeP& context, const ExpP& e);
std::optional<ExpP> nilConstructor(const TEnv& env, const TypeP& context, const ExpP& e);

// An application no earlier clause took: a constructor name as a ConstrE,
// an application to nothing with its warning line; absent for the rest.
std::optional<ExpP> application(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::ApE& ap);

// Identifiers, tail calls and constructor applications.
ExpP identifier(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::IdE& id);
ExpP tailCall(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::ApETC& ap);
ExpP constructor(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::ConstrE& c);

// Tuples and vector constants under a data type (absent under any other
// context), and the closing clause: wire patterns, the rest unchanged.
std::optional<ExpP> tupleOrVector(const TEnv& env, const TypeP& context, const ExpP& e);
ExpP closing(const TEnv& env, const TypeP& context, const ExpP& e);

}  // namespace Trafos::Clauses
