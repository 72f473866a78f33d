// Patterns translated at the type their place gives them, as data-type
// reduction, boxing and function lifting meet them. Before the repair of
// its annotations a pattern is made ready: constructor applications become
// constructor patterns at every depth, so that the repair pushes their
// argument types down (the checker leaves case patterns untyped); the
// components of a tuple take the types of the tuple type at its place, so
// a literal among them has the size the signature gives it; a wildcard
// that stands for a value, not for a box input, is a fresh variable
// ("?_any_" and a number).
#pragma once

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

// Where a pattern stands: for a value, or for a box input (a wire).
enum class PatternPlace { Value, Wire };

// translatePat (fix_type_ann (env, t, p made ready)). An as-pattern is
// taken as its pattern (withAsBinding binds its name); one inside another
// pattern, or on a box input, stops with its position.
AbsSyn::ExpP translatePatAt(const Typing::TEnv& env, const TypeDefs::TypeP& t, const AbsSyn::ExpP& p,
                            PatternPlace place = PatternPlace::Value);

// The right-hand side of an alternative whose pattern p matches the value
// of the identifier v: for an as-pattern, its name bound to v around rhs;
// otherwise rhs itself. A rhs that is a name is bound as well, so that
// boxing the let boxes that binding.
AbsSyn::ExpP withAsBinding(const AbsSyn::ExpP& p, const AbsSyn::ExpP& v, const AbsSyn::ExpP& rhs);

}  // namespace Trafos
