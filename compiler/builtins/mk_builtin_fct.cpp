/*
 * Generates one builtin by trying the table's forms for its name in order and running the first
 * whose guard accepts the instance type. A restart re-enters the look-up under another name with
 * the same scheme and type, and a name without a fitting form ends in the fallback.
 */
#include "builtins/mk_builtin_fct.h"

#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/rc.h"

namespace Builtins {

namespace {

AbsSyn::Decls mkBuiltinFctFallback(const BuiltinTable& table, const std::string& name, const Typing::TypeScheme& scheme,
                                   const TypeDefs::TypeP& instance) {
  // The table is searched again under "nth", so when no "nth" form fits either, the error names
  // "nth" and not "@".
  if (name == "@") return mkBuiltinFct(table, "nth", scheme, instance);
  if (name == ":") return {};
  orvo::fatal("Don't know hwo to create a builtin fct '" + name + "' for type " + TrafosAux::showTy(instance));
}

}  // namespace

AbsSyn::Decls mkBuiltinFct(const BuiltinTable& table, const std::string& name, const Typing::TypeScheme& scheme,
                           const TypeDefs::TypeP& instance) {
  if (const std::vector<BuiltinForm>* forms = table.find(name))
    for (const BuiltinForm& form : *forms)
      if (form.guard(instance))
        return std::visit(
            orvo::overloaded{
                [&](const Generator& generate) { return generate(name, scheme, instance); },
                [&](const RestartAs& restart) { return mkBuiltinFct(table, restart.name, scheme, instance); },
            },
            form.action);
  return mkBuiltinFctFallback(table, name, scheme, instance);
}

}  // namespace Builtins
