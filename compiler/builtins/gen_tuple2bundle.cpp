#include "builtins/gen_tuple2bundle.h"

#include "builtins/gen_trees.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/gen_let.h"
#include "printer/generated_types.h"
#include "printer/red_ty.h"
#include "printer/type_texts.h"
#include "syntax/state.h"

namespace Builtins {

using TrafosAux::genName;
using TrafosAux::NameMode;
using TypeDefs::TypeP;

namespace {

TypeP generatedTy(const std::string& base, const std::vector<TypeP>& tys) {
  return TypeDefs::mkTcon(TypeDefs::mkTdata(genName(base, tys, NameMode::Stop)), tys);
}

}  // namespace

// tuple2bundle (?T x1 ... xn) = let y1 = ?W x1; ...; yn = ?W xn in ?B y1 ... yn
// The pattern variables carry the components' types as the program has
// them; every name and generated type is made from the reduced ones.
AbsSyn::Decls genTuple2Bundle(const std::string& name, const Typing::TypeScheme&, const TypeP& instance) {
  const std::vector<TypeP> raw = TrafosAux::argTypes(orvo::debugTrace(
      [&] { return "..%+ mkBuiltinFct: tuple2bundle for type: " + TrafosAux::showTy(instance); }, instance));
  std::vector<TypeP> reduced;
  for (const TypeP& a : raw) reduced.push_back(TrafosAux::normaliseGeneratedTy(TrafosAux::redTy(a)));
  const TypeP tuple = generatedTy("?tuple", reduced), bundle = generatedTy("?bundle", reduced);

  const NameSupply patternVars("_ca"), wires("cb");
  AbsSyn::Exps components, wired;
  std::vector<std::pair<std::string, AbsSyn::ExpP>> bindings;
  for (size_t i = 0; i < raw.size(); ++i) components.push_back(idE(patternVars.next(), raw[i]));
  for (size_t i = 0; i < raw.size(); ++i) {
    const TypeP wire = generatedTy("?wire", {reduced[i]});
    bindings.emplace_back(wires.next(), conE(genName("?W", {reduced[i]}, NameMode::Stop), {components[i]}, wire));
    wired.push_back(idE(bindings.back().first, wire));
  }
  AbsSyn::ExpP body = TrafosAux::mkGLetE(bindings, conE(genName("?B", reduced, NameMode::Stop), wired, bundle));
  return funDecls(TrafosAux::builtinFctName(name, reduced, bundle, NameMode::Stop), TypeDefs::mkTarrow(tuple, bundle),
                  {conE(genName("?T", reduced, NameMode::Stop), components, tuple)}, body);
}

}  // namespace Builtins
