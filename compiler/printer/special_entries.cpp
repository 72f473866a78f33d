#include "printer/special_entries.h"

#include "syntax/fatal.h"
#include "syntax/type_text.h"

namespace TrafosAux {

using TypeDefs::Id;
using TypeDefs::TName;

namespace {

// Calls f on each lifted name until it returns true.
template <class F>
bool anyLifted(const Typing::TEnv& env, F&& f) {
  const Typing::TypeScheme* entry = env.find("LIFTED_FCTS");
  if (!entry) orvo::fatal("PANIC: boxify: LIFTED_FCTS not set in type env");
  for (const TName& n : entry->vars) {
    const Id* id = std::get_if<Id>(&n);
    if (!id) orvo::fatal("PANIC: liftedFctsInTE: generated name " + TypeDefs::showTName(n) + " in LIFTED_FCTS");
    if (f(id->name)) return true;
  }
  return false;
}

}  // namespace

bool liftedFctsInTE(const Typing::TEnv& env, const std::string& name) {
  return anyLifted(env, [&](const std::string& n) { return n == name; });
}

std::unordered_set<std::string> liftedFctSetInTE(const Typing::TEnv& env) {
  std::unordered_set<std::string> names;
  anyLifted(env, [&](const std::string& n) {
    names.insert(n);
    return false;
  });
  return names;
}

bool isConstInTE(const std::string& name, const Typing::TEnv& env) {
  const Typing::TypeScheme* entry = env.find("CONSTANTS");
  if (!entry) orvo::fatal("PANIC: isConstInTE: no special binding for CONSTANTS in TEnv");
  for (const TName& n : entry->vars)
    if (const Id* id = std::get_if<Id>(&n); id && id->name == name) return true;
  return false;
}

}  // namespace TrafosAux
