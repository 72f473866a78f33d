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

// The source names of an entry as a set, kept for the last three entries
// asked about: data-type reduction asks "CONSTANTS" about every identifier
// of the program and "GLOBALS" about every binding of a function name,
// boxing "FOREIGN_FCTS" about every call, and the entries list every
// constant, function and import. Each kept environment holds its entry
// where it is, so that no other entry takes its place.
struct EntryNames {
  Typing::TEnv holder;
  const Typing::TypeScheme* entry = nullptr;
  std::unordered_set<std::string> names;
};

const std::unordered_set<std::string>& entryNames(const Typing::TEnv& env, const Typing::TypeScheme* entry) {
  static EntryNames kept[3];
  static int oldest = 0;
  for (const EntryNames& k : kept)
    if (k.entry == entry) return k.names;
  std::unordered_set<std::string> names;
  for (const TName& n : entry->vars)
    if (const Id* id = std::get_if<Id>(&n)) names.insert(id->name);
  EntryNames& slot = kept[oldest];
  oldest = (oldest + 1) % 3;
  slot = {env, entry, std::move(names)};
  return slot.names;
}

// False where the environment has no entry under key.
bool inEntry(const char* key, const std::string& name, const Typing::TEnv& env) {
  const Typing::TypeScheme* entry = env.find(key);
  return entry && entryNames(env, entry).count(name) > 0;
}

}  // namespace

bool isConstInTE(const std::string& name, const Typing::TEnv& env) {
  const Typing::TypeScheme* entry = env.find("CONSTANTS");
  if (!entry) orvo::fatal("PANIC: isConstInTE: no special binding for CONSTANTS in TEnv");
  return entryNames(env, entry).count(name) > 0;
}

bool isGlobalInTE(const std::string& name, const Typing::TEnv& env) { return inEntry("GLOBALS", name, env); }

bool isForeignInTE(const std::string& name, const Typing::TEnv& env) { return inEntry("FOREIGN_FCTS", name, env); }

}  // namespace TrafosAux
