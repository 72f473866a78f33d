/*
 * Ends the run with a fatal message when a name that stands for no value is used as one.
 * Functions, constructors and names without a global kind pass.
 */
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "typing/tc_rules.h"

namespace Typing {

void refuseNonValue(const std::optional<GlobalKind>& kind, const std::string& name, const std::string& asWhat) {
  if (!kind) return;
  const char* what = nullptr;
  // Does not return, so the tests below never see an exception; its message is the same whatever
  // asWhat says.
  if (std::holds_alternative<GlExn>(*kind)) exceptionAsFunction(name);
  if (std::holds_alternative<GlUnion>(*kind)) what = "data type";
  if (std::holds_alternative<GlStream>(*kind)) what = "stream";
  if (std::holds_alternative<GlBox>(*kind)) what = "box";
  if (what) orvo::fatal(std::string("tried to use ") + what + " as " + asWhat + ": " + orvo::showString(name));
}

void exceptionAsFunction(const std::string& name) {
  orvo::fatal("tried to use exception as function: " + orvo::showString(name));
}

}  // namespace Typing
