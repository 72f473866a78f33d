#include "macros/macro_env.h"

#include <iterator>

namespace AbsSyn {

namespace {

// f of every declaration of variant V, in list order.
template <class V, class Out, class F>
std::vector<Out> collect(const Decls& ds, F f) {
  std::vector<Out> out;
  for (const DeclP& d : ds)
    if (const V* x = as<V>(d)) out.push_back(f(d, *x));
  return out;
}

}  // namespace

MacroEnv macroEnv(const Decls& ds) {
  // One pass over the list: the constants wait apart until its end.
  MacroEnv env, constants;
  for (const DeclP& d : ds) {
    if (const auto* m = as<MacroD>(d))
      env.push_back(MacroEntry{m->name, {m->params, m->body}});
    else if (const auto* c = as<ConstantD>(d))
      constants.push_back(MacroEntry{c->name, {{}, c->value}});
  }
  if (env.empty()) return constants;
  env.insert(env.end(), std::make_move_iterator(constants.begin()), std::make_move_iterator(constants.end()));
  return env;
}

Decls templateBoxes(const Decls& ds) {
  return collect<TemplateD, DeclP>(ds, [](const DeclP&, const TemplateD& t) {
    return mkDecl(BoxD{t.name, t.inputs, t.outputs, t.exns, t.body, t.annots});
  });
}

WireMacroTable wireMacros(const Decls& ds) {
  return collect<RawWireMacD, WireMacroEntry>(ds, [](const DeclP&, const RawWireMacD& m) {
    return WireMacroEntry{m.name, {m.params, m.body}};
  });
}

}  // namespace AbsSyn
