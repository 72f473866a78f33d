// The dependency graph's raw material: the keys a declaration defines and
// the keys it uses. Boxes, exceptions and type names have their own name
// spaces ("Box.", "Exn.", "Type."); a declaration that defines no name has
// the key "_".
#pragma once

#include "syntax/absyn.h"

namespace Typing {

AbsSyn::Names declKeys(const AbsSyn::DeclP& d);
// In a fixed order, with repetitions and with keys nothing defines.
AbsSyn::Names declUses(const AbsSyn::DeclP& d);

}  // namespace Typing
