// Curried function types taken apart: the argument types along the range
// spine and the final result type, also of optional type schemes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "syntax/typedefs.h"
#include "syntax/tc_types.h"

namespace TrafosAux {

using OptScheme = std::optional<Typing::TypeScheme>;

// The domains of a -> b -> r: [a, b]; empty for a type that is no arrow.
std::vector<TypeDefs::TypeP> argTypes(const TypeDefs::TypeP& t);
// argTypes of the scheme's type; an absent scheme is an internal error.
std::vector<TypeDefs::TypeP> argTypesOpt(const OptScheme& m);
// The same, naming the function in the error.
std::vector<TypeDefs::TypeP> argTypesOptSafe(const std::string& name, const OptScheme& m);

// The first type along the range spine that is no arrow.
const TypeDefs::TypeP& finalResultTy(const TypeDefs::TypeP& t);
// The result of a function type after all its arguments; t must be an arrow.
const TypeDefs::TypeP& resType(const TypeDefs::TypeP& t);
// resType of the scheme's type; the two differ only in their error text.
TypeDefs::TypeP resTypeOpts(const OptScheme& m);
TypeDefs::TypeP resTypeOptPrime(const OptScheme& m);

}  // namespace TrafosAux
