/*
 * Maps one declaration to a small environment that the caller can merge into a larger one. In
 * these entries the scheme's variable list serves as a list of names: constructor names for a
 * union, argument type names for a constructor, and nothing for a signature or synonym. Unions go
 * through unionEntries, which adds its entries one after another with traced.
 */
#include "trafo_state/tenv_of_decl.h"

#include <string>
#include <vector>

#include "printer/source_types.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace TraMonad {

using namespace TypeDefs;
using Typing::TypeScheme;

namespace {

std::string namesText(const std::vector<TName>& names) {
  std::vector<std::string> items;
  for (const TName& n : names) items.push_back(showTName(n));
  return orvo::showList(items);
}

// The entry key |-> scheme, traced by its name list.
Typing::TEnv traced(Typing::TEnv env, const std::string& key, TypeScheme scheme) {
  // The trace must come before the insert, which moves scheme away.
  orvo::debugTrace([&] { return "+++++ mkTEnv: " + key + " |-> " + namesText(scheme.vars); }, 0);
  return env.insert(key, std::move(scheme));
}

// For a union t with A of int and B, the entry of t lists [A, B] with type t, and the entry of A
// lists the name of int's type constructor with type int -> t.
Typing::TEnv unionEntries(const AbsSyn::UnionD& u) {
  TypeP unionTy = mkTvar(mkIdName(u.name));
  std::vector<TName> constrNames;
  for (const AbsSyn::Constr& c : u.constrs) constrNames.push_back(mkIdName(c.name));
  Typing::TEnv env = traced({}, u.name, TypeScheme{constrNames, unionTy});
  for (const AbsSyn::Constr& c : u.constrs) {
    std::vector<TName> argNames;
    std::vector<TypeP> argTys;
    for (const AbsSyn::TypeP& a : c.args) {
      argTys.push_back(TrafosAux::atype2type(a));
      // The name is taken from the converted type, so the list and the arrow type describe the
      // same arguments in the same order.
      argNames.push_back(mkIdName(showTypeCon(argTys.back())));
    }
    TypeP type = mkArrowTy(argTys, unionTy);
    env = traced(env, c.name, TypeScheme{std::move(argNames), type});
    // The union's own entry is read for its names only, and a constructor
    // needs its type: one entry of that name holds both.
    if (c.name == u.name) env = env.insert(c.name, TypeScheme{constrNames, type});
  }
  return env;
}

}  // namespace

Typing::TEnv mkTEnv(const AbsSyn::DeclP& d) {
  if (const auto* f = AbsSyn::as<AbsSyn::FunTypeD>(d)) {
    TypeP t = TrafosAux::atype2type(f->type);
    orvo::debugTrace([&] { return "+++++ mkTEnv: " + f->name + " |-> " + tyText(t); }, 0);
    return Typing::TEnv().insert(f->name, TypeScheme{{}, t});
  }
  if (const auto* t = AbsSyn::as<AbsSyn::TypeD>(d))
    return Typing::TEnv().insert(t->name, TypeScheme{{}, TrafosAux::atype2type(t->type)});
  if (const auto* u = AbsSyn::as<AbsSyn::UnionD>(d)) return unionEntries(*u);
  // Other declarations contribute nothing, and merging the empty environment changes nothing.
  return {};
}

}  // namespace TraMonad
