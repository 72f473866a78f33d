// Wire resolution: the single wires of one declaration list become one
// generated wiring declaration for every box of the list that has none of its
// own; every single wire must be used by one of them.
#pragma once

#include "syntax/absyn.h"

namespace AbsSyn {

// The generated WireDs (in box order), then decls without its SingleWireDs.
// A box end that no single wire reaches stops with "Unable to find wiring
// connecting box.wire" (and why, where another box's wiring declaration
// names that end), single wires left unused with "Unused wiring [...]";
// of several faults, the one whose declaration comes first is reported.
Decls resolveWiring(const Decls& decls);

}  // namespace AbsSyn
