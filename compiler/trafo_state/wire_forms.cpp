/*
 * Converts expressions to the constructor form used on wires, and looks through generated wire
 * types. convertWireNoval picks the case by the kind of the top node and leaves a missing value to
 * noValue, which derives the constructor's name from the expression's type annotation. Generated
 * types are recognised by the beginning of their data type name, through dataNamed.
 */
#include "trafo_state/wire_forms.h"

#include <string>

#include "printer/generated_names.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "trafo_state/generated_unions.h"

namespace TraMonad {

using namespace TypeDefs;
using AbsSyn::ApE;
using AbsSyn::as;
using AbsSyn::ConstrE;
using AbsSyn::ExpP;
using AbsSyn::IdE;
using AbsSyn::mkExp;

namespace {

// Null covers three cases alike: no constructed type, another tag, and a data type with another
// beginning.
const Tcon* dataNamed(const TypeP& t, const char* prefix) {
  const Tcon* c = asTcon(t);
  return c && c->tag.kind == TagKind::Tdata && c->tag.name.starts_with(prefix) ? c : nullptr;
}

ExpP noValue(const ExpP& e) {
  std::optional<TypeP> annotated = AbsSyn::getAType(e);
  if (!annotated) orvo::fatal("convertWireNoval: PANIC: " + orvo::showString(AbsSyn::getALex(e)));
  TypeP t = *annotated;
  // A wire type is opened first, so that an expression annotated with a wire over int and one
  // annotated with plain int get the same ?NOVAL name. The wire is put round the type again for
  // the new annotation.
  if (const Tcon* wire = dataNamed(t, "?wire")) {
    if (wire->args.empty())
      orvo::fatal("convertWireNoval: PANIC: wire type without carried type at " + orvo::showString(AbsSyn::getALex(e)));
    t = wire->args[0];
  }
  std::string name = TrafosAux::genName("?NOVAL", {t}, TrafosAux::NameMode::Stop);
  return mkExp(ConstrE{name, {}}, AbsSyn::setAType(e->annots, wireTyOver(t)));
}

}  // namespace

ExpP convertWireNoval(const ExpP& e) {
  if (const auto* ap = as<ApE>(e))
    return AbsSyn::startsUpper(ap->name) ? mkExp(ConstrE{ap->name, ap->args}, e->annots) : e;
  if (const auto* id = as<IdE>(e)) return AbsSyn::startsUpper(id->name) ? mkExp(ConstrE{id->name, {}}, e->annots) : e;
  if (AbsSyn::is<AbsSyn::NoMatchE>(e)) return noValue(e);
  return e;
}

TypeP unwrapWireTy(const TypeP& t) {
  const Tcon* wire = dataNamed(t, "?wire");
  // A wire type without arguments comes back whole here, whereas noValue stops on it.
  return wire && !wire->args.empty() ? wire->args[0] : t;
}

bool isTupleTy(const TypeP& t) {
  const Tcon* c = asTcon(t);
  return (c && c->tag.kind == TagKind::Ttuple) || dataNamed(t, "?tuple");
}

}  // namespace TraMonad
