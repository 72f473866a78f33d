/*
 * Runs unify through a runTc call of its own and returns the substitution that run leaves.
 */
#include "typing/unify_to_subst.h"

#include "syntax/fatal.h"
#include "typing/unify.h"

namespace Typing {

TypeDefs::TSubst unifyToSubst(const TEnv& typeEnv, const GlobalEnv& globalEnv, const TypeDefs::TypeP& t1,
                              const TypeDefs::TypeP& t2) {
  auto run = runTc(typeEnv, globalEnv, [&](TcM& m) { unify(m, t1, t2); });
  // Tested before the state is read, so a failed run's partial substitution is not returned.
  if (run.failed()) orvo::fatal(showTcError(run.error()));
  return run.state.subst;
}

}  // namespace Typing
