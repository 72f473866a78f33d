// One unique name for both ends of every connection of a wire declaration:
// a link's end (a box's wire, or a stream's end "BONZO") and the box's own
// wire at that position, after checking that the declaration has as many
// links as the box has wires on each side.
#pragma once

#include "syntax/absyn.h"
#include "trafo_state/tras.h"

namespace TraMonad {

// Does nothing for a declaration other than a WireD.
void mkUniqueWireNames(TraM& m, const AbsSyn::DeclP& d);

}  // namespace TraMonad
