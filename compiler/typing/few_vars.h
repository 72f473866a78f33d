// The variables a type names, found once per node in a run and kept while
// they are few: whether a type names a given variable, or a bound one, is
// then answered without going through the type. Deep types (a list literal
// nested some thousand levels) are met again at every level of the checker.
#pragma once

#include <cstddef>

#include "typing/tc_state.h"

namespace Typing {

// Kept are at most maxFewVars names; a type with more is `many`.
inline constexpr size_t maxFewVars = 4;

const FewVars& fewVars(TcM& m, const TypeDefs::TypeP& t);
// Whether t names v.
bool namesVar(TcM& m, const TypeDefs::TName& v, const TypeDefs::TypeP& t);

}  // namespace Typing
