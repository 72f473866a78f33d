// The argument types of a constructor, read from the type environment at
// the type of its application, and the merging of two case expressions
// over one variable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

// The argument types of constructor c where an application of it has type
// t: the entry of t's reduced data type lists its constructors, c's own
// entry gives their types, a parameterised union's at t's arguments. A
// constructor its type does not list has none.
std::vector<TypeDefs::TypeP> getConstructorTypes(const Typing::TEnv& env, const std::string& c,
                                                 const TypeDefs::TypeP& t);

// The alternatives of e2 after those of e1, both cases over the same
// variable, under e1's scrutinee and annotations. Anything else stops, so
// the result is always present.
std::optional<AbsSyn::ExpP> mergeCasesShallow(const AbsSyn::ExpP& e1, const AbsSyn::ExpP& e2);

}  // namespace Trafos
