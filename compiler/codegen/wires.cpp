/*
 * Walks the wiring declarations and makes Wire instructions for box inputs and for outputs that go
 * to streams. checkWiring resolves the source of an input link through the box port table, and
 * linkTimeout reads the link's properties. Heap sizes come from the cost table for inputs but from
 * the declared port type for outputs. The order of the result follows the declarations, with a
 * box's inputs before its outputs.
 */
#include "codegen/wires.h"

#include "codegen/time_units.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/type_ops.h"

namespace orvo {

using namespace AbsSyn;
using I = AMInstr;

namespace {

const LinkProps& propsOf(const Link& l) {
  return std::visit([](const auto& x) -> const LinkProps& { return x.props; }, l);
}

// The pointer refers into props and lasts only as long as that list; null means no such property.
template <class P>
const P* firstProp(const LinkProps& props) {
  for (const LinkProp& p : props)
    if (const P* x = std::get_if<P>(&p)) return x;
  return nullptr;
}

// A within property wins even when a timeout property stands before it. The result 0 means no
// limit, and streamWireCode indexes only wires with that value.
int64_t linkTimeout(const Link& l) {
  if (const auto* w = firstProp<LPWithin>(propsOf(l))) return timeToUS(w->bound);
  if (const auto* t = firstProp<LPTimeout>(propsOf(l))) return timeToUS(t->bound);
  return 0;
}

}  // namespace

TypeDefs::TypeP linkType(const Link& link) { return TypeDefs::typeOrNullT(getAType(link)); }

// A stream link has the single position 0 and its name is not looked up; a box link needs both a
// declared box and a known port.
WireSource checkWiring(const Link& link, const BoxPortTable& boxes) {
  const auto* c = std::get_if<ConnectL>(&link);
  if (!c) return {std::get<StreamL>(link).name, 0, linkType(link)};
  const BoxPorts* box = boxes.find(c->box);
  if (!box) fatal("no such box: " + c->box + " in wiring declaration " + ShowAnnot::show(link));
  std::optional<int64_t> pos = portNumber(box->outputNumber, c->port);
  if (!pos) fatal("undefined in/out: " + showString(c->port) + " in wiring declaration " + ShowAnnot::show(link));
  return {c->box, *pos, linkType(link)};
}

AMInstrs wireCode(const PartTables& tables, const Decls& decls) {
  const BoxPortTable& boxes = tables.boxes;
  AMInstrs code;
  for (const DeclP& d : decls) {
    const auto* w = as<WireD>(d);
    if (!w) continue;
    for (size_t i = 0; i < w->inputs.size(); ++i) {
      WireSource src = checkWiring(w->inputs[i], boxes);
      // The key uses the input's number, not its port name: the second input of box b is "b.1".
      const Cost* cost = tables.costs.find(w->box + "." + std::to_string(i));
      code.push_back(I::Wire(w->box, static_cast<int64_t>(i), src.name, src.position, cost ? cost->heap : 0,
                             linkTimeout(w->inputs[i]), Typed(src.type)));
    }
    // An undeclared box is no error for outputs; their wires then get heap 0.
    const BoxPorts* box = boxes.find(w->box);
    for (size_t j = 0; j < w->outputs.size(); ++j) {
      const auto* s = std::get_if<StreamL>(&w->outputs[j]);
      // An output that goes to another box makes no wire here, since wires between boxes are made
      // from the receiving box's input links.
      if (!s) continue;
      int64_t heap = 0;
      if (box) {
        if (j >= box->outputs.size()) fatal("PANIC: wireCode: box " + w->box + " has no output " + std::to_string(j));
        heap = typesize(tables.defs, box->outputs[j].second).heap;
      }
      // The fixed timeout 0 makes these wires eligible for the device index of streamWireCode.
      code.push_back(I::Wire(s->name, 0, w->box, static_cast<int64_t>(j), heap, 0, Typed(linkType(w->outputs[j]))));
    }
  }
  return code;
}

}  // namespace orvo
