// Declared source types as internal types, for the payloads of union
// constructors and exceptions.
#pragma once

#include <string>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace orvo {

// A type variable becomes the Id of its position in vars (first occurrence).
TypeDefs::TypeP ctype(const std::vector<std::string>& vars, const AbsSyn::TypeP& t);

}  // namespace orvo
