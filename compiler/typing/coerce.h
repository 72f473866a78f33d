// Which explicit coercions are allowed: a fixed table over the tags of the
// inferred and the target type; sizes play no part, except that a type may
// always be coerced to an identical one.
#pragma once

#include "syntax/typedefs.h"

namespace Typing {

// The target type when from may be coerced to it; otherwise the compilation
// stops with "can't coerce type <from> to <to>".
TypeDefs::TypeP coerceType(const TypeDefs::TypeP& from, const TypeDefs::TypeP& to);

}  // namespace Typing
