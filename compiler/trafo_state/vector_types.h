// The generated data types of the recorded vector types, with the vectors
// of every proper dimension suffix, and the generated coercion functions.
//   vector 2 of vector 3 of int: ?vector2_3_1int {?V2_3_1int ?vector3_1int ?vector3_1int}
//                                ?vector3_1int {?V3_1int int int int}
#pragma once

#include <vector>

#include "syntax/absyn.h"
#include "trafo_state/builtin_generator.h"
#include "trafo_state/tras.h"

namespace TraMonad {

// One constructor with a field per element of the outer dimension: the
// element, or the ?vector of the remaining dimensions.
AbsSyn::DeclP mkVectorTy(const TypeP& t);
// The vectors of dimensions d(i+1)..dk over the element, i = 1..k-1.
std::vector<TypeP> mkSubVectors(const TypeP& t);
AbsSyn::Decls mkVectorTys(TraM& m);
// A conversion function per distinct recorded coercion of flat types.
AbsSyn::Decls mkCoercionFcts(TraM& m, const BuiltinGenerator& gen);

}  // namespace TraMonad
