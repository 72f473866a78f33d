// The builtin dependency table: for each builtin, the helper builtins that
// its generated code calls, in calling order, each with the rule that
// derives the helper's instance type from the builtin's own.
#pragma once

#include <string>
#include <vector>

#include "syntax/env.h"
#include "syntax/typedefs.h"

namespace Builtins {

// One helper of a builtin: its name and the rule that gives its instance
// type. A rule reads only the positions of the instance type its result
// needs; one the type lacks stops in arrow_domain or arrow_range.
struct AuxBuiltin {
  std::string helper;
  TypeDefs::TypeP (*rule)(const TypeDefs::TypeP& instance);
};

// The 18 entries, made once; a builtin without helpers has an empty list.
const orvo::Env<std::string, std::vector<AuxBuiltin>>& builtinDepTable();

// The helper's instance type for builtin at instance, by the rule of the
// pair. With the debug switch on, it writes "..%* Kelth: <builtin> ::
// <instance> ~-> <helper> :: <helper's type>", the helper "@" named "nth".
TypeDefs::TypeP auxBuiltinType(const std::string& builtin, const AuxBuiltin& aux, const TypeDefs::TypeP& instance);

}  // namespace Builtins
