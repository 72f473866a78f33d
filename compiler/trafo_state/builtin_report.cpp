/*
 * Traces the recorded uses of builtin functions: first their number, then one entry for each use
 * with its type, its scheme and the substitution found by unifying the two. The text is put
 * together inside the functions handed to debugTrace, with instanceText and schemeText supplying
 * the part on the scheme.
 */
#include "trafo_state/builtin_report.h"

#include <string>
#include <variant>
#include <vector>

#include "builtins/unify_light.h"
#include "printer/type_texts.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_text.h"
#include "typing/global_decls.h"

namespace TraMonad {

using namespace TypeDefs;

namespace {

std::string schemeText(const Typing::TypeScheme& s) {
  std::vector<std::string> vars;
  for (const TName& v : s.vars) vars.push_back(showTName(v));
  return orvo::showPair(orvo::showList(vars), tyText(s.type));
}

std::string instanceText(const Typing::TEnv& types, const Typing::GlobalEnv& kinds, const BuiltinUse& use) {
  const Typing::TypeScheme* s = types.find(use.first);
  if (!s) return "NONE";
  // A failed unification becomes part of the text instead of stopping the compiler, so the
  // remaining uses are still reported.
  auto outcome = Builtins::unifyLightOutcome(types, kinds, use.second, s->type);
  std::string sub;
  if (const auto* error = std::get_if<Typing::TcError>(&outcome))
    sub = "cannot unify: " + Typing::showTcError(*error);
  else
    sub = orvo::envShowTree(std::get<TSubst>(outcome), showTName, tyText);
  return schemeText(*s) + "\n       TSub = \n" + sub;
}

}  // namespace

void reportBuiltinFcts(const PList<BuiltinUse>& uses) {
  orvo::debugTrace([&] { return "..%% init_trafos: number of builtin-fcts = " + std::to_string(uses.size()); }, 0);
  if (uses.empty()) return;
  orvo::debugTrace(
      [&] {
        // Both environments are built once, inside the traced function, and serve all uses in the
        // loop.
        Typing::TEnv types = Typing::builtinTypeEnv(false);
        Typing::GlobalEnv kinds = Typing::builtinTypeEnv2(false);
        std::string lines;
        for (const BuiltinUse& u : uses) {
          if (!lines.empty()) lines += "\n";
          lines += "..%% init_trafos: Found builtin-fct '" + u.first + "' :: " + TrafosAux::showTy(u.second) +
                   "\n            type scheme in initial environment is " + instanceText(types, kinds, u);
        }
        return lines;
      },
      0);
}

}  // namespace TraMonad
