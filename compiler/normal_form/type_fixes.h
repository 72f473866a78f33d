// The type fixes of the first scan (the variables it bound while making the
// builtin applications monomorphic) put into the program's annotations, so
// that every later pass reads the fixed types.
#pragma once

#include "syntax/absyn.h"
#include "syntax/subst.h"

namespace Trafos {

// The program with the substitution applied to the type of every expression;
// the very program when the substitution is empty.
AbsSyn::AModule withTypeFixes(const AbsSyn::AModule& p, const TypeDefs::TSubst& fixes);
AbsSyn::ExpP withTypeFixes(const AbsSyn::ExpP& e, const TypeDefs::TSubst& fixes);

// The bindings that make inferred agree with a signature where the checker
// left it open: each fresh variable of inferred to the fixed part of
// declared at its place (the size of a vector vecdef makes, say).
TypeDefs::TSubst settledBy(const TypeDefs::TypeP& inferred, const TypeDefs::TypeP& declared);

}  // namespace Trafos
