/*
 * Runs the type checker's unification on two types and hands back either the resulting
 * substitution or the error. unifyLightOutcome does the work and leaves the decision to its
 * caller; unify_light wraps it for callers that cannot go on without a substitution.
 */
#include "builtins/unify_light.h"

#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "typing/tc_monad.h"
#include "typing/unify.h"

namespace Builtins {

using TypeDefs::TypeP;

std::variant<TypeDefs::TSubst, Typing::TcError> unifyLightOutcome(const Typing::TEnv& typeEnv,
                                                                  const Typing::GlobalEnv& globalEnv, const TypeP& t1,
                                                                  const TypeP& t2) {
  orvo::debugTrace(
      [&] {
        return "..%+ unify_light: trying to unify '" + TrafosAux::showTy(t1) + "' with '" + TrafosAux::showTy(t2) + "'";
      },
      0);
  auto run = Typing::runTc(typeEnv, globalEnv, [&](Typing::TcM& m) { Typing::unify(m, t1, t2); });
  // The error is tested first, so a substitution left over from a failed run is not returned.
  if (run.failed()) return run.error();
  return run.state.subst;
}

TypeDefs::TSubst unify_light(const Typing::TEnv& typeEnv, const Typing::GlobalEnv& globalEnv, const TypeP& t1,
                             const TypeP& t2) {
  auto outcome = unifyLightOutcome(typeEnv, globalEnv, t1, t2);
  if (auto* error = std::get_if<Typing::TcError>(&outcome)) orvo::fatal(Typing::showTcError(*error));
  // This get cannot throw: the error alternative has already ended in the fatal stop.
  return std::get<TypeDefs::TSubst>(outcome);
}

}  // namespace Builtins
