/*
 * Derives the wire forms that the box transformations work with: constructor names, patterns and
 * port types. Both the patterns and the ports get their ?wire type from wireOf, so the two sides
 * of a box agree on it.
 */
#include "normal_form/con_names.h"

#include "printer/generated_names.h"
#include "printer/red_ty.h"
#include "printer/source_types.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "trafo_state/generated_unions.h"

namespace Trafos {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

TypeP wireOf(const TypeP& w) { return TraMonad::wireTyOver(w, TrafosAux::NameMode::Warn); }

// The type is worked out once for a group and shared by its names: box B with a group of a and b
// gives B.a and B.b with the same wire type.
QualifiedWires qualified(const std::string& box, const std::vector<PortGroup>& groups) {
  QualifiedWires out;
  for (const auto& [names, type] : groups) {
    AbsSyn::TypeP wire = TrafosAux::type2atype(wireOf(TrafosAux::redTy(TrafosAux::atype2type(type))));
    for (const std::string& x : names) out.emplace_back(std::vector<std::string>{box + "." + x}, wire);
  }
  return out;
}

}  // namespace

std::string mkConName(const std::string& base, const std::vector<TypeP>& tys) {
  return TrafosAux::genName(base, tys, TrafosAux::NameMode::Warn);
}

ExpP translateWirePat(const TypeP& w, const ExpP& p) {
  auto typed = [&] { return setAType(p->annots, wireOf(w)); };
  if (is<ConsumeE>(p)) return mkExp(IdE{orvo::mkGenName("?_consume")}, typed());
  if (is<WildE>(p)) return mkExp(IdE{orvo::mkGenName("?_wild")}, typed());
  if (is<NoMatchE>(p)) return mkExp(ConstrE{mkConName("?NOVAL", {w}), {}}, typed());
  const auto* c = as<ConstrE>(p);
  // Wrapping this again would nest one wire constructor in another. A ?NOVAL without a type falls
  // through to ?W.
  if (c && c->constr.starts_with("?NOVAL") && getAType(p)) return p;
  // The pattern translation made a consumed or ignored value a wire
  // variable already.
  const auto* x = as<IdE>(p);
  if (x && (x->name.starts_with("?_consume_") || x->name.starts_with("?_wild_"))) return p;
  // The new node carries only the wire type, while p keeps its own annotations underneath.
  return mkExp(ConstrE{mkConName("?W", {w}), {p}}, setAType(Annots(), wireOf(w)));
}

std::pair<QualifiedWires, QualifiedWires> wireTysOfPair(
    const std::string& box, const std::pair<std::vector<PortGroup>, std::vector<PortGroup>>& ports) {
  return {qualified(box, ports.first), qualified(box, ports.second)};
}

}  // namespace Trafos
