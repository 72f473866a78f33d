#include "builtins/gen_trees.h"

#include "printer/builtin_fct_names.h"

namespace Builtins {

VectorPattern vectorPattern(const TrafosAux::VectorShape& shape, const TypeDefs::TypeP& v, const NameSupply& names) {
  std::vector<std::string> elements;
  AbsSyn::Exps vars;
  for (int64_t i = 0; i < shape.sizes.front(); ++i) {
    elements.push_back(names.next());
    vars.push_back(idE(elements.back(), shape.element));
  }
  return {conE(TrafosAux::vecConName(shape, TrafosAux::NameMode::Stop), std::move(vars), v), std::move(elements)};
}

}  // namespace Builtins
