// Helpers of the builtin-generation tests: type builders, the text of a
// closure, and a dispatch table whose generators record how they were reached.
#pragma once

#include <string>
#include <vector>

#include "../typing/terms.h"
#include "builtins/builtin_table.h"
#include "builtins/needed_builtins.h"
#include "printer/type_texts.h"

namespace builtinterms {

using namespace tcterms;
using Builtins::BuiltinUse;

inline TypeP sizedInt(int64_t n) { return sized(TagKind::Tint, n); }
inline TypeP fn(std::vector<TypeP> types) {
  TypeP result = types.back();
  types.pop_back();
  return mkArrowTy(types, result);
}

// "name :: type" for each pair, one a line.
inline std::string usesText(const std::vector<BuiltinUse>& uses) {
  std::string out;
  for (const BuiltinUse& u : uses) out += u.first + " :: " + TrafosAux::showTy(u.second) + "\n";
  return out;
}

// One generator call: the form's builtin and form, and the three arguments.
struct Reached {
  std::string builtin;
  Builtins::Form form;
  std::string name;
  Typing::TypeScheme scheme;
  TypeP instance;
};

// The compiler's guards, with generators that append to *log and return no
// declaration.
inline Builtins::BuiltinTable recordingTable(std::vector<Reached>* log) {
  return Builtins::builtinTable([log](const std::string& builtin, Builtins::Form form) -> Builtins::Generator {
    return [=](const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
      log->push_back({builtin, form, name, scheme, instance});
      return AbsSyn::Decls{};
    };
  });
}

}  // namespace builtinterms
