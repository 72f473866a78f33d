/*
 * Type-checks the two declarations that refer to a box by name, its wiring and its initial values.
 * Both look the name up first and stop unless it is a box, then build a new declaration from the
 * typed parts. Links are paired with the box's wires by position, initial values by wire name.
 */
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "typing/decl_kinds.h"
#include "typing/links.h"
#include "typing/location.h"
#include "typing/tc.h"
#include "typing/type_of.h"
#include "typing/unify.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

// One link per wire, each typed against its wire's type; a link too many or
// too few is refused, since it would silently be dropped or leave a wire
// unconnected.
std::string counted(size_t n, const std::string& what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

Links typedLinks(TcM& m, const std::string& box, const char* side,
                 const std::vector<std::pair<std::string, TypeP>>& wires, const Links& links) {
  // Compared before the loop, which indexes links by the position of the wire.
  if (links.size() != wires.size())
    orvo::fatal("wiring declaration for box " + orvo::showString(box) + " has " +
                counted(links.size(), std::string(side) + " link") + " for " + counted(wires.size(), side));
  Links out;
  bool input = std::string(side) == "input";
  for (size_t i = 0; i < links.size(); ++i) {
    // The text follows the flow of data: for wire x of box b and a link end c.y, an input reads
    // "wire c.y -> b.x" and an output "wire b.x -> c.y".
    std::string port = box + "." + wires[i].first, other = linkEnd(links[i]);
    std::string wire = "wire " + (input ? other + " -> " + port : port + " -> " + other);
    out.push_back(t_link(m, wires[i].second, links[i], wire));
  }
  return out;
}

}  // namespace

DeclP t_wire_decl(TcM& m, const WireD& wire) {
  std::optional<GlobalKind> kind = tcQuery2(m, wire.box);
  // box points into kind, so kind has to stay alive and unchanged while box is used.
  const GlBox* box = kind ? std::get_if<GlBox>(&*kind) : nullptr;
  if (!box) orvo::fatal("invalid wiring declaration for box " + orvo::showString(wire.box));
  Links inputs = typedLinks(m, wire.box, "input", box->inputs, wire.inputs);
  Links outputs = typedLinks(m, wire.box, "output", box->outputs, wire.outputs);
  return mkDecl(WireD{wire.box, std::move(inputs), std::move(outputs)});
}

DeclP t_initial_decl(TcM& m, const InitialD& initial) {
  std::optional<GlobalKind> kind = tcQuery2(m, initial.name);
  if (!kind || !std::holds_alternative<GlBox>(*kind))
    orvo::fatal("invalid initial declaration for box " + orvo::showString(initial.name));
  std::vector<std::pair<std::string, ExpP>> values;
  for (const auto& [w, e] : initial.values) {
    ExpP typed = tc(m, e);
    TypeP te = typeOf(typed);
    std::optional<TypeP> wireType = lookupBoxWire(m, initial.name, w);
    if (!wireType) orvo::fatal("invalid wire " + orvo::showString(initial.name + "." + w));
    // Comes after tc and directly before unify, whose mismatch error begins with showLocation().
    tcLocated(getALex(e));
    unify(m, te, *wireType);
    // The node is stored as tc returned it; what unify binds goes into the current substitution,
    // not into the node.
    values.emplace_back(w, typed);
  }
  return mkDecl(InitialD{initial.name, std::move(values)});
}

}  // namespace Typing
