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

}  // namespace Trafos
