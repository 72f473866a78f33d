/*
 * Turns a type error into its message, choosing the wording by the alternative held and printing
 * types with tyText.
 */
#include "typing/tc_error.h"

#include "syntax/rc.h"
#include "syntax/type_text.h"

namespace Typing {

std::string showTcError(const TcError& e) {
  using TypeDefs::tyText;
  return std::visit(
      orvo::overloaded{
          [](const ErrUnknown& u) { return "tc (roundabout " + u.location + "): unknown identifier: " + u.name; },
          [](const ErrOccurs& o) {
            // ErrOccurs carries no location, so this message has no "roundabout" part.
            return "tc: occur check failed: " + TypeDefs::tnameText(o.var) + " in " + tyText(o.type);
          },
          [](const ErrUnify& u) {
            return "tc (roundabout " + u.location + "): can't unify: " + tyText(u.first) + " with " + tyText(u.second);
          }},
      e.error);
}

}  // namespace Typing
