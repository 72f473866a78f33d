// Typed primitive operators: an application of an overloaded arithmetic
// operator becomes one of the primitive of its operands' type ("+" on ints
// is "+.i", on nats "+.n"); comparisons stay overloaded.
#pragma once

#include <string>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

// The operator's primitive of one type; a name that is not an overloaded
// operator stops. "/" is a float operator only; div and mod have none.
std::string op2int(const std::string& f);
std::string op2nat(const std::string& f);
std::string op2word(const std::string& f);
std::string op2float(const std::string& f);

// An overloaded operator of the primitive environment, or "/": the names
// monomorphise takes.
bool isTypedPrimitiveOp(const std::string& f);
// A name the op2 functions make: such an operator followed by ".i", ".n",
// ".w" or ".f", whether or not the primitive environment lists it.
bool isTypedOperatorName(const std::string& name);

// e an application of an overloaded operator (or "/") to two typed
// variables, as the let-normal form leaves it; env serves the messages,
// the context type is not read.
AbsSyn::ExpP monomorphise(const Typing::TEnv& env, const TypeDefs::TypeP& context, const AbsSyn::ExpP& e);

}  // namespace Trafos
