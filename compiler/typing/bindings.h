// The current substitution of a type-checking run, kept triangular: the type
// bound to a variable may name variables bound after it, and applying the
// substitution follows them. A binding is then one insertion, however many
// types name the variable; a chain followed once is shortened to its end
// (path compression), so that the next application takes one step.
//
// A binding's type names a variable bound before it only when match bound a
// variable to its second type as given: that variable stays as it stands
// (the substitution then is not idempotent). So a variable is followed from
// a binding's type only when it was bound later than that type was last
// followed; binding a variable again first brings every bound type to its
// end, so that the new binding reaches only the types that still name it.
// At the edges of a run (tcGetSubst, the state runTc returns) every bound
// type is brought to its end.
#pragma once

#include <vector>

#include "typing/tc_state.h"

namespace Typing {

// t under the current substitution.
TypeDefs::TypeP resolvedType(TcM& m, const TypeDefs::TypeP& t);
// The same, but the variables of `kept` stay as they stand in t.
TypeDefs::TypeP resolvedTypeExcept(TcM& m, const std::vector<TypeDefs::TName>& kept, const TypeDefs::TypeP& t);
// Adds the binding of v to t, replacing one of v. t is under the current
// substitution unless asGiven.
void bindType(TcM& m, const TypeDefs::TName& v, const TypeDefs::TypeP& t, bool asGiven = false);
// Every bound type brought to its end; the current substitution becomes it.
const TSubst& resolvedSubst(TcM& m);

}  // namespace Typing
