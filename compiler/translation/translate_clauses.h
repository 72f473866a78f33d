// The clauses of translateExp, each built where its rule is described; the
// dispatch in translate_exp.cpp tries them in their fixed order.
#pragma once

#include <optional>
#include <string>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos::Clauses {

using AbsSyn::ExpP;
using Typing::TEnv;
using TypeDefs::TypeP;

// Cons: a Cons of two untyped names typed from a one-argument data-type
// context (absent elsewhere), and the Cons of a list or a vector.
std::optional<ExpP> consRepair(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::ApE& ap);
ExpP cons(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::ApE& ap);

// "@": the generated nth function of the collection and index types.
ExpP indexing(const TEnv& env, const ExpP& e, const AbsSyn::ApE& ap);

// Nil: "[]" applied to nothing (every context: a stop where it is neither
// a list nor a vector), and the constructor "[]" under a ?list or ?vector
// type (absent elsewhere).
ExpP nilApplication(const TEnv& env, const TypeP& context, const ExpP& e);
std::optional<ExpP> nilConstructor(const TEnv& env, const TypeP& context, const ExpP& e);

// An application no earlier clause took: a list or vector builtin under
// the name of its argument types, a constructor name as a ConstrE, an
// application to nothing with its warning line; absent for the rest.
std::optional<ExpP> application(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::ApE& ap);

// The generated function of builtin f called as call with args: the name
// its definition has, from the reduced argument types (and, for vecdef and
// vecmake, the call's type or else the context type). Every argument needs
// a type.
std::string builtinCallName(const TEnv& env, const TypeP& context, const ExpP& call, const std::string& f,
                            const AbsSyn::Exps& args);
// Each argument with its type reduced, then its data types.
AbsSyn::Exps reducedArgs(const TEnv& env, const AbsSyn::Exps& args);

// Identifiers, tail calls and constructor applications.
ExpP identifier(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::IdE& id);
ExpP tailCall(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::ApETC& ap);
ExpP constructor(const TEnv& env, const TypeP& context, const ExpP& e, const AbsSyn::ConstrE& c);

// Tuples and vector constants under a data type (absent under any other
// context), and the closing clause: wire patterns, the rest unchanged.
std::optional<ExpP> tupleOrVector(const TEnv& env, const TypeP& context, const ExpP& e);
ExpP closing(const TEnv& env, const TypeP& context, const ExpP& e);

}  // namespace Trafos::Clauses
