/*
 * Folds the module's function type declarations into an environment, passing over declarations of
 * other kinds.
 */
#include "driver/tenv_from_ast.h"

#include "printer/source_types.h"
#include "syntax/state.h"

namespace orvo {

Typing::TEnv mkTEnvFromAST(const AbsSyn::AModule& module) {
  Typing::TEnv env;
  for (const AbsSyn::DeclP& d : module.decls) {
    const auto* f = AbsSyn::as<AbsSyn::FunTypeD>(d);
    if (!f) continue;
    debugTrace([&] { return "@@@@ mkTEnvFromAST on FunTypeD: " + f->name; }, 0);
    // insert returns the extended environment, so the result must be assigned back; the empty list
    // means no quantified variables.
    if (f->name != "DUMMY") env = env.insert(f->name, Typing::TypeScheme{{}, TrafosAux::atype2type(f->type)});
  }
  return env;
}

}  // namespace orvo
