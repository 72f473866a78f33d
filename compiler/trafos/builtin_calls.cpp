/*
 * Handles applications that earlier clauses left: a constructor name is translated again as a
 * constructor expression, and an application without arguments is reported and returned unchanged.
 */
#include <iostream>

#include "syntax/queries.h"
#include "trafos/node_texts.h"
#include "trafos/translate.h"
#include "trafos/translate_clauses.h"

namespace Trafos::Clauses {

using namespace AbsSyn;

std::optional<ExpP> application(const TEnv& env, const TypeP& context, const ExpP& e, const ApE& ap) {
  if (startsUpper(ap.name)) return translateExp(env, context, mkExp(ConstrE{ap.name, ap.args}, e->annots));
  // The empty result tells the caller that this clause does not apply.
  if (!ap.args.empty()) return std::nullopt;
  std::cerr << "-- sort-of-PANIC at " << quotedPos(e)
            << ": translateExp: found ApE with empty argument list; this should be an IdE instead! '"
            << printed(env, e) << "'\n";
  return e;
}

}  // namespace Trafos::Clauses
