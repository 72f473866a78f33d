// The type recorded on a checked node: its AType annotation; nullT, with a
// warning on standard error, for a node without one.
#pragma once

#include "syntax/absyn.h"

namespace Typing {

TypeDefs::TypeP typeOf(const AbsSyn::ExpP& e);
TypeDefs::TypeP typeOf(const AbsSyn::DeclP& d);
TypeDefs::TypeP typeOf(const AbsSyn::Link& l);

}  // namespace Typing
