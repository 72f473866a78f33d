/*
 * Keeps, in the state, the typed wires of each box and the names shared by connected wire ends.
 * mkWireMapping collects the boxes of a program into two tables, one for inputs and one for
 * outputs, and in_wires and out_wires read them. It must therefore run before any lookup, as a box
 * without an entry stops the run. addUniqueWireName works on a table of its own.
 */
#include "trafo_state/wire_mapping.h"

#include <utility>
#include <vector>

#include "printer/source_types.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_text.h"
#include "trafo_state/generated_unions.h"

namespace TraMonad {

namespace {

using Boxes = std::vector<std::pair<std::string, WireList>>;

// Flattens the port groups in declaration order, so that a position in the list is the position of
// the wire on the box. A group with names a and b of type int gives a and b, each with the wire
// type over int.
WireList wiresOf(const std::vector<AbsSyn::PortGroup>& groups) {
  WireList out;
  for (const auto& [names, type] : groups) {
    TypeP wire = wireTyOver(TrafosAux::atype2type(type));
    for (const std::string& w : names) out.emplace_back(w, wire);
  }
  return out;
}

// The boxes' lists by name, the last of a name counting.
orvo::Env<std::string, WireList> byBox(const Boxes& boxes) {
  orvo::Env<std::string, WireList> out;
  // insert hands back the extended table, so the result has to be assigned.
  for (const auto& [box, wires] : boxes) out = out.insert(box, wires);
  return out;
}

const WireList& wiresOfBox(const orvo::Env<std::string, WireList>& map, const std::string& side,
                           const std::string& box) {
  const WireList* ws = map.find(box);
  if (!ws)
    orvo::fatal("PANIC: " + side + ": no " + (side == "in_wires" ? "in" : "out") + "-wires found for box '" + box +
                "'; 'allWires' mapping has " + std::to_string(map.size()) + " entries");
  orvo::debugTrace([&] { return ".. " + side + " " + box + ": " + wireListText(*ws); }, 0);
  return *ws;
}

}  // namespace

std::string wireListText(const WireList& ws) {
  std::vector<std::string> items;
  for (const auto& [w, t] : ws) items.push_back("(" + orvo::showString(w) + "," + TypeDefs::tyText(t) + ")");
  return orvo::showList(items);
}

void mkWireMapping(TraM& m, const AbsSyn::AModule& program) {
  Boxes ins, outs;
  for (const AbsSyn::DeclP& d : program.decls)
    if (const auto* b = AbsSyn::as<AbsSyn::BoxD>(d)) {
      // A box gets an entry on both sides even when one has no wires; the lookup then finds an
      // empty list instead of stopping.
      ins.emplace_back(b->name, wiresOf(b->inputs));
      outs.emplace_back(b->name, wiresOf(b->outputs));
    }
  // allWires takes the inputs only, in spite of its name; the outputs go to wireMapB.
  m.state.allWires = orvo::envUnion(m.state.allWires, byBox(ins));
  m.state.wireMapB = orvo::envUnion(m.state.wireMapB, byBox(outs));
}

const WireList& in_wires(TraM& m, const std::string& box) { return wiresOfBox(m.state.allWires, "in_wires", box); }
const WireList& out_wires(TraM& m, const std::string& box) { return wiresOfBox(m.state.wireMapB, "out_wires", box); }

void addUniqueWireName(TraM& m, const WireEnd& e1, const WireEnd& e2) {
  WireName v = WireName::make();
  auto& names = m.state.uniqueWireNames;
  // The table is looked up anew for each end, so if both ends are equal the second finds the entry
  // just made.
  for (const WireEnd* e : {&e1, &e2})
    if (!names.find(*e)) names = names.insert(*e, v);
}

}  // namespace TraMonad
