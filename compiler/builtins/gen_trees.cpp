/*
 * Builds the pattern that takes a vector apart and returns its variables beside it; an outermost
 * size of 3 draws three names, 0 none.
 */
#include "builtins/gen_trees.h"

#include "printer/builtin_fct_names.h"

namespace Builtins {

VectorPattern vectorPattern(const TrafosAux::VectorShape& shape, const TypeDefs::TypeP& v, const NameSupply& names) {
  AbsSyn::Exps vars;
  const AbsSyn::Annots elementTy = typed(shape.element);
  for (int64_t i = 0; i < shape.sizes.front(); ++i) vars.push_back(idE(names.next(), elementTy));
  return {conE(TrafosAux::vecConName(shape, TrafosAux::NameMode::Stop), vars, v), vars};
}

}  // namespace Builtins
