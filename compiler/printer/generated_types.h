// Generated data types taken apart and put together: the components of
// tuples and bundles, generated types without their arguments, and the
// bundle-of-wires form of a type.
#pragma once

#include <vector>

#include "syntax/typedefs.h"

namespace TrafosAux {

// The components of a tuple, ?tuple or ?bundle type; [t] for any other type.
std::vector<TypeDefs::TypeP> tupleComponentTys(const TypeDefs::TypeP& t);
// ?list, ?tuple, ?vector, ?wire and ?bundle types without their arguments,
// also along arrows; other constructed types unchanged.
TypeDefs::TypeP flattenGeneratedTy(const TypeDefs::TypeP& t);
// flattenGeneratedTy, then every size argument removed.
TypeDefs::TypeP normaliseGeneratedTy(const TypeDefs::TypeP& t);
// A tuple as a ?bundle of one ?wire per component, a ?wire in a ?bundle of
// its own, a ?bundle unchanged, any other type as a ?wire of a one-element
// ?bundle.
TypeDefs::TypeP bundleOfWiresTy(const TypeDefs::TypeP& t);

}  // namespace TrafosAux
