/*
 * Gives the connections of a wiring declaration their unique names: mkUniqueWireNames checks that
 * each side has as many links as the box has wires, then nameSide pairs them by position and hands
 * both ends to addUniqueWireName.
 */
#include "trafo_state/unique_wire_names.h"

#include <string>
#include <vector>

#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "trafo_state/wire_mapping.h"

namespace TraMonad {

namespace {

WireEnd endOf(const AbsSyn::Link& l) {
  if (const auto* c = std::get_if<AbsSyn::ConnectL>(&l)) return {c->box, c->port};
  // A stream has no port, so this fixed text fills the wire part of its end.
  return {std::get<AbsSyn::StreamL>(l).name, "BONZO"};
}

void checkLength(const AbsSyn::Links& links, const WireList& wires, const std::string& what) {
  if (links.size() != wires.size())
    orvo::fatal("PANIC: mismatching length " + what + " bundles: " + ShowAnnot::show(links) + " vs " +
                wireListText(wires));
}

// The pairs of a side: each link's end with the box's wire at its position.
template <class Wires>
void nameSide(TraM& m, const std::string& box, const AbsSyn::Links& links, Wires&& wiresOfBox) {
  // The wires are fetched anew for each link, so no reference into the state is held across
  // addUniqueWireName, which may change m.
  for (size_t i = 0; i < links.size(); ++i) addUniqueWireName(m, endOf(links[i]), {box, wiresOfBox()[i].first});
}

}  // namespace

void mkUniqueWireNames(TraM& m, const AbsSyn::DeclP& d) {
  const auto* w = AbsSyn::as<AbsSyn::WireD>(d);
  if (!w) return;
  const WireList& ins = in_wires(m, w->box);
  const WireList& outs = out_wires(m, w->box);
  // Both checks come before any naming, because nameSide indexes the wires by link position.
  checkLength(w->inputs, ins, "of in-wire");
  checkLength(w->outputs, outs, " of out-wire");
  nameSide(m, w->box, w->inputs, [&]() -> const WireList& { return in_wires(m, w->box); });
  nameSide(m, w->box, w->outputs, [&]() -> const WireList& { return out_wires(m, w->box); });
}

}  // namespace TraMonad
