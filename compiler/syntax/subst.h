// Type substitutions: maps from type-variable names to the types that
// replace them, applied in one pass, and renamings of type variables.
#pragma once

#include <utility>
#include <vector>

#include "syntax/env.h"
#include "syntax/typedefs.h"

namespace TypeDefs {

using TSubst = orvo::Env<TName, TypeP>;
// A new name for each mapped variable: a few pairs, the last one for a
// variable holding.
using TRenaming = std::vector<std::pair<TName, TName>>;

inline TSubst emptySubst() { return TSubst(); }

// Every bound variable replaced by its type. One pass: the inserted types are
// not substituted again.
TypeP applySubst(const TSubst& s, const TypeP& t);
// applySubst of s without the bindings of `kept`: those variables stay as
// they are. For a few kept variables (a scheme's quantified ones).
TypeP applySubstExcept(const TSubst& s, const std::vector<TName>& kept, const TypeP& t);
// Every mapped variable given its new name.
TypeP applySubst2(const TRenaming& m, const TypeP& t);

}  // namespace TypeDefs
