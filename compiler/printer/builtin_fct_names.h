// The names of the generated builtin functions and of the constructors that
// their code matches and builds. Definitions and calls name alike, through
// genName: a call of a generated function carries the name it is defined
// under, whether its types are reduced or not.
#pragma once

#include <string>
#include <vector>

#include "printer/generated_names.h"
#include "printer/vector_shape.h"

namespace TrafosAux {

// The function of builtin b at argument types args and result res: b and
// the argument types; "vecdef" and "vecmake" count the result too, so that
// vectors of different sizes get functions of their own.
std::string builtinFctName(const std::string& b, const std::vector<TypeDefs::TypeP>& args, const TypeDefs::TypeP& res,
                           NameMode mode);

// The vector constructor and the mkVector function of a shape: ?V2_3_1int,
// mkVector2_3_1int.
std::string vecConName(const VectorShape& shape, NameMode mode);
std::string mkVectorName(const VectorShape& shape, NameMode mode);

// The cons and nil constructors of lists of element e: ?C1int, ?N1int.
std::string consName(const TypeDefs::TypeP& e, NameMode mode);
std::string nilName(const TypeDefs::TypeP& e, NameMode mode);

// The conversion function from a to b: the names of their reductions
// joined by "To", every "?" after the first character dropped.
std::string coercionFctName(const TypeDefs::TypeP& a, const TypeDefs::TypeP& b);

}  // namespace TrafosAux
