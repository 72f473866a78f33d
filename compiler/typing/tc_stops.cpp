#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "typing/tc_rules.h"

namespace Typing {

void notAValue(const GlobalKind& kind, const std::string& name, const std::string& asWhat) {
  const char* what = std::holds_alternative<GlUnion>(kind)    ? "data type"
                     : std::holds_alternative<GlStream>(kind) ? "stream"
                                                              : "box";
  orvo::fatal(std::string("tried to use ") + what + " as " + asWhat + ": " + orvo::showString(name));
}

void exceptionAsFunction(const std::string& name) {
  orvo::fatal("tried to use exception as function: " + orvo::showString(name));
}

}  // namespace Typing
