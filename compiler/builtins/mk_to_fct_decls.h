// The conversion function of a coercion from one type to another: its
// result is the canonical element of the target, its argument unused.
#pragma once

#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace Builtins {

// None when source and target reduce to types of the same name: such a
// coercion changes nothing and is called nowhere.
AbsSyn::Decls mkToFctDecls(const TypeDefs::TypeP& from, const TypeDefs::TypeP& to);

}  // namespace Builtins
