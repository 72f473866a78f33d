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

namespace {

// The names of the last "CONSTANTS" entry asked about, as a set: data-type
// reduction asks once for every identifier of the program, and the entry
// lists every constant. The environment is held so that the entry stays
// where it is and no other entry takes its place.
struct ConstantNames {
  Typing::TEnv holder;
  const Typing::TypeScheme* entry = nullptr;
  std::unordered_set<std::string> names;
};

const std::unordered_set<std::string>& constantNames(const Typing::TEnv& env, const Typing::TypeScheme* entry) {
  static ConstantNames last;
  if (last.entry != entry) {
    std::unordered_set<std::string> names;
    for (const TName& n : entry->vars)
      if (const Id* id = std::get_if<Id>(&n)) names.insert(id->name);
    last = {env, entry, std::move(names)};
  }
  return last.names;
}

}  // namespace

bool isConstInTE(const std::string& name, const Typing::TEnv& env) {
  const Typing::TypeScheme* entry = env.find("CONSTANTS");
  if (!entry) orvo::fatal("PANIC: isConstInTE: no special binding for CONSTANTS in TEnv");
  return constantNames(env, entry).count(name) > 0;
}

}  // namespace TrafosAux
