/*
 * Renders a token as its kind name, followed by its value if there is one.
 */
#include "frontend/token.h"

#include <string>
#include <variant>

#include "syntax/rc.h"
#include "syntax/show_value.h"

namespace Tokens {

std::string showToken(const Token& t) {
  // Each alternative of TokValue has its own exact overload, since char32_t, float and int64_t
  // convert to one another.
  std::string value = std::visit(
      orvo::overloaded{
          [](std::monostate) { return std::string(); },
          [](const std::string& s) { return orvo::showString(s); },
          [](char32_t c) { return orvo::showChar(c); },
          [](float f) { return orvo::showFloatArg(f); },
          [](int64_t n) { return orvo::showIntArg(n); },
          [](const TokAmount& a) { return orvo::showPair(std::to_string(a.first), orvo::showString(a.second)); },
      },
      t.value);
  return value.empty() ? kindName(t.kind) : std::string(kindName(t.kind)) + " " + value;
}

}  // namespace Tokens
