// Type substitutions: maps from type-variable names to the types that
// replace them, applied in one pass, and renamings of type variables.
#pragma once

#include "syntax/env.h"
#include "syntax/typedefs.h"

namespace TypeDefs {

using TSubst = orvo::Env<TName, TypeP>;
// A new name for each mapped variable.
using TRenaming = orvo::Env<TName, TName>;

inline TSubst emptySubst() { return TSubst(); }

// Every bound variable replaced by its type. One pass: the inserted types are
// not substituted again.
TypeP applySubst(const TSubst& s, const TypeP& t);
// Every mapped variable given its new name.
TypeP applySubst2(const TRenaming& m, const TypeP& t);

}  // namespace TypeDefs
