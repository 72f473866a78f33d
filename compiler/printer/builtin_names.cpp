/*
 * Tests a name against short fixed lists of builtins; a name in none of them, such as the empty
 * string, gives false.
 */
#include "printer/builtin_names.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace TrafosAux {

namespace {
// A linear search; the views refer to string literals, so no strings are copied.
bool among(const std::string& name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

bool isVectorBuiltin(const std::string& name) {
  return among(name, {"vecdef", "vecmake", "vecmap", "vecfoldr", "update", "unsafeUpdate"});
}

bool isListBuiltin(const std::string& name) { return among(name, {":", "@", "length", "update", "append", "++"}); }

bool isNilName(const std::string& name) { return name == "[]"; }

}  // namespace TrafosAux
