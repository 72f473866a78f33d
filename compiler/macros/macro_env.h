// The table of expression macros and constants of a declaration list, the
// table of its wiring macros, and the collectors that pick declarations of
// one kind out of a list. Lookups take the first entry of a name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"

namespace AbsSyn {

// name, (parameter names, body); a constant has no parameters.
using MacroEntry = std::pair<std::string, std::pair<Names, ExpP>>;
using MacroEnv = std::vector<MacroEntry>;
// name, (parameter names, body declaration).
using WireMacroEntry = std::pair<std::string, std::pair<Names, DeclP>>;
using WireMacroTable = std::vector<WireMacroEntry>;

// Every MacroD, then every ConstantD, each in list order.
MacroEnv macroEnv(const Decls& ds);
// Every TemplateD as a BoxD with the same fields.
Decls templateBoxes(const Decls& ds);
// Every RawWireMacD.
WireMacroTable wireMacros(const Decls& ds);

// The first entry of the name, or null.
template <class Entry>
const Entry* lookupMacro(const std::vector<Entry>& table, const std::string& name) {
  for (const Entry& e : table)
    if (e.first == name) return &e;
  return nullptr;
}

}  // namespace AbsSyn
