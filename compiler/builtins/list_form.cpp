/*
 * Instantiates a list builtin's scheme at the wanted type and gathers in one record what is
 * derived from it: int, list and element types and the function's name.
 */
#include "builtins/list_form.h"

#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/generated_types.h"
#include "syntax/prim_env.h"
#include "syntax/type_ops.h"

namespace Builtins {

ListInstance listInstance(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance) {
  Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::TryingToUnify);
  TypeDefs::TypeP list = TrafosAux::normaliseGeneratedTy(TypeDefs::applySubst(in.subst, orvo::primTyVarOf(0)));
  TypeDefs::TypeP element = TypeDefs::baseTy(list);
  // The name must be made before in is moved into the result, since it reads in.type.
  std::string fct = TrafosAux::builtinFctName(name, TrafosAux::argTypes(in.type), TrafosAux::resType(in.type),
                                              TrafosAux::NameMode::Stop);
  return {std::move(in), TrafosAux::normaliseGeneratedTy(TypeDefs::intTy()), std::move(list), std::move(element),
          std::move(fct)};
}

}  // namespace Builtins
