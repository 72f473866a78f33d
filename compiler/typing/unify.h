// Unification and matching: the solver of type equations over the current
// substitution. Sizes are no part of a type's identity here: sized base types
// of one tag unify whatever their sizes, and two differing size terms only
// give a warning line on standard error.
#pragma once

#include <vector>

#include "typing/tc_monad.h"

namespace Typing {

// Grows the current substitution until t1 and t2 are equal under it; fails
// with ErrOccurs or ErrUnify.
void unify(TcM& m, const TypeDefs::TypeP& t1, const TypeDefs::TypeP& t2);
// Unifies each type with the next one, in order; the first failure ends it.
void unifyList(TcM& m, const std::vector<TypeDefs::TypeP>& types);
// One-way: only t1 is put under the current substitution, and a variable of
// t2 is bound to nothing but a variable.
void match(TcM& m, const TypeDefs::TypeP& t1, const TypeDefs::TypeP& t2);
TypeDefs::TypeP applyCurrentSubst(TcM& m, const TypeDefs::TypeP& t);

}  // namespace Typing
