/*
 * Builds the union declarations for wires, tuples, bundles and lists. A union and its constructors
 * get their names from the same type list under different prefixes, so they agree on the part
 * after the prefix. Tuples and lists reduce their types with redTys before naming, while wires and
 * bundles are named from the types as given.
 */
#include "trafo_state/generated_unions.h"

#include <string>

#include "printer/fixed_types.h"
#include "printer/generated_names.h"
#include "printer/red_ty.h"
#include "printer/source_types.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"

namespace TraMonad {

using namespace TypeDefs;
using AbsSyn::Constr;
using TrafosAux::genName;
using TrafosAux::NameMode;

namespace {

std::string name(const std::string& base, const std::vector<TypeP>& ts) { return genName(base, ts, NameMode::Stop); }

std::vector<AbsSyn::TypeP> atypes(const std::vector<TypeP>& ts) {
  std::vector<AbsSyn::TypeP> out;
  out.reserve(ts.size());
  for (const TypeP& t : ts) out.push_back(TrafosAux::type2atype(t));
  return out;
}

AbsSyn::DeclP unionD(std::string typeName, std::vector<Constr> constrs) {
  return AbsSyn::mkDecl(AbsSyn::UnionD{std::move(typeName), {}, std::move(constrs)});
}

}  // namespace

// In Stop mode the name equals the one mkNWire declares for {x}. The type also keeps x as its
// argument, so the carried type is not held in the name alone.
TypeP wireTyOver(const TypeP& x, NameMode mode) { return mkTcon(mkTdata(genName("?wire", {x}, mode)), {x}); }

// The names are made in the order they are written, so that a stop names
// the type first.
AbsSyn::DeclP mkNWire(const std::vector<TypeP>& ts) {
  // Made in a statement of its own, because C++ does not fix the order in which the arguments of a
  // call are evaluated.
  std::string typeName = name("?wire", ts);
  Constr value{name("?W", ts), atypes(ts)};
  return unionD(std::move(typeName), {std::move(value), Constr{name("?NOVAL", ts), {}}});
}

AbsSyn::DeclP mkNTuple(const std::vector<TypeP>& ts) {
  // Name and arguments both come from the reduced types, so lists that reduce to the same types
  // give the same declaration.
  std::vector<TypeP> r = TrafosAux::redTys(ts);
  std::string typeName = name("?tuple", r);
  return unionD(std::move(typeName), {Constr{name("?T", r), atypes(r)}});
}

AbsSyn::DeclP mkNBundle(const std::vector<TypeP>& ts) {
  std::string typeName = name("?bundle", ts);
  Constr bundle{name("?B", ts), {}};
  // Components are referred to by wire name, each from a list of one: [int, bool] gives ?wire1int
  // and ?wire1bool. Those unions are not declared here; mkAllNWires has to supply them.
  for (const TypeP& t : ts) bundle.args.push_back(AbsSyn::mkType(AbsSyn::VarT{name("?wire", {t})}));
  return unionD(std::move(typeName), {std::move(bundle)});
}

AbsSyn::DeclP mkNList(const std::vector<TypeP>& ts) {
  // Checked before a name is made, so that the message can show the whole type list.
  if (!TrafosAux::allHaveNoFreshTyVars(ts)) {
    std::string shown;
    for (const TypeP& t : ts) shown += (shown.empty() ? "" : ",") + TrafosAux::showTy(t);
    orvo::fatal("PANIC: mkNList: trying to build list over polymorphic type; one of " + shown);
  }
  std::vector<TypeP> r = TrafosAux::redTys(ts);
  std::string typeName = name("?list", r);
  Constr cons{name("?C", r), atypes(r)};
  cons.args.push_back(TrafosAux::type2atype(mkTcon(mkTdata(name("?list", ts)))));
  return unionD(std::move(typeName), {std::move(cons), Constr{name("?N", r), {}}});
}

}  // namespace TraMonad
