/*
 * Extends a type environment by local bindings, each under the type annotated on its body.
 * addLetBind goes through the declarations in order, has extd_te make one entry at a time and
 * works on its own copy of the environment.
 */
#include "translation/let_bindings.h"

#include "normal_form/node_texts.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/state.h"

namespace Trafos {

using namespace AbsSyn;

std::pair<std::string, Typing::TypeScheme> extd_te(const Typing::TEnv& env, const DeclP& d) {
  if (const auto* f = as<FunD0>(d)) {
    std::optional<TypeDefs::TypeP> t = getAType(f->body);
    // Nothing is inferred here: the body must have its annotation before the binding is entered.
    if (!t)
      orvo::fatal("PANIC: extd_te: no type annotation for expression '" + printed(env, f->body) +
                  "' in FunD0 for variable '" + f->name + "'");
    // The variable list is empty, so type variables inside the type are not generalised.
    return {f->name, Typing::TypeScheme{{}, *t}};
  }
  if (const auto* f = as<MFunD>(d)) orvo::fatal("PANIC: unexpected declaration MFunD of '" + f->name);
  orvo::fatal("PANIC: extd_te: unexpected declaration '" + ShowAnnot::ashow(d) + "' (" + std::to_string(fromEnum(d)) +
              ")");
}

Typing::TEnv addLetBind(const Typing::TEnv& env, const Decls& ds) {
  Typing::TEnv out = env;
  for (const DeclP& d : ds) {
    auto binding = extd_te(out, d);
    orvo::debugTrace(
        [&] { return "%% addLetBind: " + binding.first + " |-> " + TrafosAux::showTyOpt(binding.second); }, 0);
    // The binding is moved from only after the trace above has read it.
    out = out.insert(binding.first, std::move(binding.second));
  }
  return out;
}

}  // namespace Trafos
