// The builtin names the transformations treat specially; exact,
// case-sensitive comparisons. "update" is both a vector and a list builtin.
#pragma once

#include <string>

namespace TrafosAux {

// vecdef, vecmake, vecmap, vecfoldr, update, unsafeUpdate.
bool isVectorBuiltin(const std::string& name);
// ":", "@", length, update, append, "++".
bool isListBuiltin(const std::string& name);
// "[]".
bool isNilName(const std::string& name);

}  // namespace TrafosAux
