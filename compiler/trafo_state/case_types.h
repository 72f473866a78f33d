// The tuple and list types that case patterns name. A case's patterns are
// translated at the type of its head, so a tuple or list inside that type
// (one a union's type argument holds, say) is named by a pattern even
// where no written type and no expression names it, as for a value a
// local signature types.
#pragma once

#include "syntax/absyn.h"
#include "trafo_state/tras.h"

namespace TraMonad {

// Records each tuple and list type inside the type of a case head of the
// program that is not recorded yet, in program order, inner ones first.
void recordCaseTypes(TraM& m, const AbsSyn::AModule& program);

}  // namespace TraMonad
