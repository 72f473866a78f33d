/*
 * Turns the recorded builtin uses into declarations in two steps: unfoldBuiltinUses asks the
 * generator for each use's closure and removes repeats, then required_builtin_fcts looks up the
 * general type scheme of each remaining use and has the generator make its code. The state is only
 * read, so the recorded list remains as it was. The order of the unfolded uses is the order of the
 * declarations.
 */
#include "trafo_state/required_builtins.h"

#include <string>
#include <vector>

#include "printer/type_texts.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/type_keys.h"
#include "typing/global_decls.h"

namespace TraMonad {

namespace {

std::string usesText(const char* heading, const std::vector<BuiltinUse>& uses) {
  std::string out = heading;
  for (const auto& [n, t] : uses) out += n + " :: " + TrafosAux::showTy(t) + "\n";
  return out;
}

std::string schemeText(const Typing::TypeScheme& s) {
  std::vector<std::string> names;
  for (const TypeDefs::TName& v : s.vars) names.push_back(TypeDefs::showTName(v));
  return "(" + orvo::showList(names) + "," + TypeDefs::tyText(s.type) + ")";
}

}  // namespace

std::vector<BuiltinUse> unfoldBuiltinUses(const std::vector<BuiltinUse>& recorded, const BuiltinGenerator& gen) {
  std::vector<BuiltinUse> unfolded;
  for (const BuiltinUse& use : recorded)
    for (BuiltinUse& u : gen.neededBuiltinFcts(use)) unfolded.push_back(std::move(u));
  // The key pairs the type's number with the name, so one function used at two types stays twice.
  // Keeping the first occurrence preserves the order in which definitions are needed: the closures
  // [a, f] and [a, g] become [a, f, g].
  TypeNumbers numbers;
  return firstOccurrences(unfolded, [&](const BuiltinUse& u) { return std::pair(numbers.of(u.second), u.first); });
}

AbsSyn::Decls required_builtin_fcts(TraM& m, const BuiltinGenerator& gen) {
  // This list is newest first, so the closure of the use recorded last comes out first.
  std::vector<BuiltinUse> recorded = m.state.builtinFcts.toVector();
  std::vector<BuiltinUse> unfolded = unfoldBuiltinUses(recorded, gen);
  orvo::debugTrace([&] { return usesText("..%+ required_builtin_fcts, before unfolding dependencies =\n", recorded); },
                   0);
  orvo::debugTrace([&] { return usesText("..%+ required_builtin_fcts, after unfolding dependencies =\n", unfolded); },
                   0);
  const Typing::TEnv builtins = Typing::builtinTypeEnv(false);
  const Typing::TypeScheme byDefault{{}, TypeDefs::intTy()};
  AbsSyn::Decls out;
  for (const auto& use : unfolded) {
    const std::string& n = use.first;
    const TypeDefs::TypeP& t = use.second;
    const Typing::TypeScheme* found = builtins.find(n);
    // Refers to either the entry in builtins or byDefault without a copy; both outlive the loop.
    const Typing::TypeScheme& scheme = found ? *found : byDefault;
    orvo::debugTrace(
        [&] {
          return "..%+ builtin fct '" + n + "' :: " + TrafosAux::showTy(t) + "\n    poly type: " + schemeText(scheme);
        },
        0);
    // One use may yield several declarations, which are appended in the generator's order.
    AbsSyn::Decls ds = gen.mkBuiltinFct(n, scheme, t);
    out.insert(out.end(), ds.begin(), ds.end());
  }
  return out;
}

}  // namespace TraMonad
