/*
 * Chooses the clause that translates an expression at its context type. translateExp splits by
 * node form and applicationClauses by the applied name, while the clause functions do the work. A
 * clause that returns an optional declines with an empty one and the next is tried, so the order
 * of the tests matters.
 */
#include "normal_form/monomorphise.h"
#include "normal_form/primitive_calls.h"
#include "printer/red_ty.h"
#include "syntax/queries.h"
#include "translation/translate.h"
#include "translation/translate_clauses.h"

namespace Trafos {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

ExpP applicationClauses(const Typing::TEnv& env, const TypeP& context, const ExpP& e, const ApE& ap) {
  if (isTypedPrimitiveOp(ap.name)) return monomorphise(env, context, e);
  if (ap.name == ":") {
    if (std::optional<ExpP> r = Clauses::consRepair(env, context, e, ap)) return *r;
    return Clauses::cons(env, context, e, ap);
  }
  if (isStringPrimitive(ap.name, ap.args)) return mkExp(ApE{ap.name, Clauses::reducedArgs(env, ap.args)}, e->annots);
  // Sent round again under the new name, so that append meets the later clauses.
  if (ap.name == "++") return translateExp(env, context, mkExp(ApE{"append", ap.args}, e->annots));
  if (ap.name == "@") return Clauses::indexing(env, e, ap);
  if (ap.name == "[]" && ap.args.empty()) return Clauses::nilApplication(env, context, e);
  if (std::optional<ExpP> r = Clauses::application(env, context, e, ap)) return *r;
  return Clauses::closing(env, context, e);
}

}  // namespace

ExpP translateExp(const Typing::TEnv& env, const TypeP& context, const ExpP& e) {
  if (const auto* ap = as<ApE>(e)) return applicationClauses(env, context, e, *ap);
  // Tried before the ConstrE test, which would otherwise take the constructor "[]".
  if (std::optional<ExpP> r = Clauses::nilConstructor(env, context, e)) return *r;
  if (const auto* id = as<IdE>(e)) {
    if (!startsUpper(id->name)) return Clauses::identifier(env, context, e, *id);
    // A capitalised name is a constructor without arguments. The second round sees a ConstrE, so
    // the recursion ends.
    return translateExp(env, context, TrafosAux::redTyOpt(mkExp(ConstrE{id->name, {}}, e->annots)));
  }
  if (const auto* tc = as<ApETC>(e)) return Clauses::tailCall(env, context, e, *tc);
  if (const auto* c = as<ConstrE>(e)) return Clauses::constructor(env, context, e, *c);
  if (std::optional<ExpP> r = Clauses::tupleOrVector(env, context, e)) return *r;
  return Clauses::closing(env, context, e);
}

}  // namespace Trafos
