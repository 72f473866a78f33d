// The wires of every box, inputs and outputs apart, each with the generated
// wire type of its declared type; and the unique names shared by the two
// ends of a connection.
#pragma once

#include <string>

#include "syntax/absyn.h"
#include "trafo_state/tras.h"

namespace TraMonad {

// Fills allWires and wireMapB from the program's boxes; a later box of one
// name replaces an earlier one, an entry already in the state stays.
void mkWireMapping(TraM& m, const AbsSyn::AModule& program);
// The box's wires, held by the state; stop when the box has no entry.
const WireList& in_wires(TraM& m, const std::string& box);
const WireList& out_wires(TraM& m, const std::string& box);
// [("x",type),...] for the traces and messages.
std::string wireListText(const WireList& ws);
// Both ends under one new name; an end already named keeps its name.
void addUniqueWireName(TraM& m, const WireEnd& e1, const WireEnd& e2);

}  // namespace TraMonad
