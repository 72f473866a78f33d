/*
 * Takes the functions and constants that survive the live-name pruning as the live ones, then
 * drops polymorphic definitions and signatures whose names are not among them.
 */
#include "normal_form/live_functions.h"

#include "normal_form/live_names.h"
#include "syntax/queries.h"
#include "syntax/type_ops.h"

namespace Trafos {

using namespace AbsSyn;

FunctionNames liveFunctions(const AModule& p) {
  FunctionNames names;
  for (const DeclP& d : liveNamesStep(p).decls)
    if (isFunDecl(d)) names.insert(nameofD(d));
  return names;
}

bool isPolymorphic(const Typing::TEnv& env, const std::string& name) {
  const Typing::TypeScheme* scheme = env.find(name);
  // A name the environment lacks counts as monomorphic, so withoutDeadPolymorphic keeps its
  // declaration.
  return scheme && (!scheme->vars.empty() || !TypeDefs::tyVars(scheme->type).empty());
}

AModule withoutDeadPolymorphic(const Typing::TEnv& env, const AModule& p, const FunctionNames& live) {
  AModule kept{p.name, {}};
  for (const DeclP& d : p.decls)
    if (!(isFunDecl(d) || isFunTypeD(d)) || live.count(nameofD(d)) || !isPolymorphic(env, nameofD(d)))
      kept.decls.push_back(d);
  return kept;
}

}  // namespace Trafos
