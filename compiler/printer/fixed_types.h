// Fixed types: types without numbered (fresh) type variables, the only ones
// the transformations can name.
#pragma once

#include <vector>

#include "syntax/type_ops.h"
#include "syntax/typedefs.h"

namespace TrafosAux {

// A Tcon with one of the nine base tags (bool to word).
inline bool isBaseTyCon(const TypeDefs::TypeP& t) { return TypeDefs::isScalarTy(t); }
// No Sym variable; named variables count as fixed and the arguments of a
// base type are not looked at.
bool hasNoFreshTyVars(const TypeDefs::TypeP& t);
bool allHaveNoFreshTyVars(const std::vector<TypeDefs::TypeP>& ts);

}  // namespace TrafosAux
