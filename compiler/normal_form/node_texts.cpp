/*
 * Makes message texts from a node's position, a node's printed form or a list of types, and keeps
 * no state.
 */
#include "normal_form/node_texts.h"

#include "printer/doc.h"
#include "printer/pretty.h"
#include "syntax/annotations.h"
#include "syntax/show_value.h"

namespace Trafos {

std::string quotedPos(const AbsSyn::ExpP& e) { return orvo::showString(AbsSyn::getALex(e)); }

std::string printed(const Typing::TEnv& env, const AbsSyn::ExpP& e) {
  return Pretty::renderDoc(Pretty::ppPrime(env, e));
}

std::string joinedTypes(const std::vector<TypeDefs::TypeP>& ts, const std::string& separator,
                        std::string (*show)(const TypeDefs::TypeP&)) {
  std::string out;
  // No separator precedes the first type, so an empty list gives an empty text.
  for (size_t i = 0; i < ts.size(); ++i) out += (i ? separator : "") + show(ts[i]);
  return out;
}

}  // namespace Trafos
