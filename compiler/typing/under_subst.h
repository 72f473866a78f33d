// Re-recording a checked node's type under a substitution.
#pragma once

#include "syntax/absyn.h"
#include "syntax/subst.h"

namespace Typing {

// The node with its own recorded type, if any, under the substitution; its
// sub-nodes are left as they are.
AbsSyn::ExpP underSubst(const TypeDefs::TSubst& s, const AbsSyn::ExpP& e);

}  // namespace Typing
