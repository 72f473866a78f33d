/*
 * Walks the helper table depth first and appends a builtin after its helpers, so the output can be
 * generated front to back. The recursion has no visited set and relies on the table being free of
 * cycles.
 */
#include "builtins/needed_builtins.h"

#include "builtins/dep_table.h"
#include "syntax/state.h"

namespace Builtins {

namespace {

const std::string vecdefHack = "vecdef_HACK";

void expand(const std::string& name, const TypeDefs::TypeP& instance, std::vector<BuiltinUse>& out) {
  // Chosen before the look-up, so a helper called "vecdef" is switched as well.
  const std::string& listed = name == "vecdef" && orvo::vecdefHackSwitch(true) ? vecdefHack : name;
  if (const std::vector<AuxBuiltin>* helpers = builtinDepTable().find(listed))
    for (const AuxBuiltin& aux : *helpers) expand(aux.helper, auxBuiltinType(listed, aux, instance), out);
  out.emplace_back(listed, instance);
}

}  // namespace

std::vector<BuiltinUse> neededBuiltinFcts(const std::string& name, const TypeDefs::TypeP& instance) {
  std::vector<BuiltinUse> out;
  out.reserve(8);  // the longest closure has seven pairs
  expand(name, instance, out);
  return out;
}

}  // namespace Builtins
