/*
 * Turns type schemes and environments into dump text, dropping entries whose key the primitive
 * environment already has.
 */
#include "printer/tenv_text.h"

#include <set>

#include "syntax/prim_env.h"
#include "syntax/show_value.h"
#include "syntax/type_text.h"

namespace TrafosAux {

std::string showTypeScheme(const Typing::TypeScheme& s) {
  std::vector<std::string> vars;
  for (const TypeDefs::TName& n : s.vars) vars.push_back(TypeDefs::showTName(n));
  return orvo::showPair(orvo::showList(vars), TypeDefs::tyText(s.type));
}

std::string auxListCaf(const Typing::TEnv& env) {
  std::set<std::string> builtins;
  for (const auto& entry : orvo::primEnvB(false)) builtins.insert(entry.first);
  std::string out;
  env.forEach([&](const std::string& key, const Typing::TypeScheme& scheme) {
    // Only the key is compared, so a user entry that reuses a builtin's name is left out too,
    // whatever its scheme.
    if (!builtins.contains(key)) out += orvo::showPair(orvo::showString(key), showTypeScheme(scheme)) + "\n";
  });
  return out;
}

}  // namespace TrafosAux
