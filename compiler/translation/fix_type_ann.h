// The repair of type annotations from the type a node's place gives it: a
// node without a resolved type of its own takes the context type, and the
// components of tuples, vectors and repaired constructor applications are
// repaired with their component types in turn.
#pragma once

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

// Expressions and patterns alike; the result has e's variant and a type.
// A node whose own type is resolved comes back as it is, unless it is a
// tuple or a vector, whose components are repaired from that type.
AbsSyn::ExpP fix_type_ann(const Typing::TEnv& env, const TypeDefs::TypeP& context, const AbsSyn::ExpP& e);

}  // namespace Trafos
