/*
 * Builds mkVector from its result type: the shape of that vector type gives the function its name
 * and, with the constructors in unions, the body made by canonVectorLet.
 */
#include "builtins/gen_mk_vector.h"

#include "builtins/canon_elem.h"
#include "builtins/gen_trees.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/generated_types.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TypeDefs::TypeP;

AbsSyn::Decls genMkVector(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance,
                          const CanonUnions& unions) {
  const TypeP t = instantiate(name, polyType(name, scheme), instance, PolyTrace::None).type;
  const TypeP& v = TrafosAux::resType(t);
  const TrafosAux::VectorShape shape = TrafosAux::vectorShape(v);
  const TypeP index = TrafosAux::normaliseGeneratedTy(TypeDefs::intTy());
  const std::string an = NameSupply("_a").next();
  // The number of elements comes from the type and not from the argument: at a vector type of size
  // 3, calling it with 5 still gives 3 elements.
  return funDecls(TrafosAux::mkVectorName(shape, TrafosAux::NameMode::Stop), t, {idE(an, index)},
                  canonVectorLet(v, shape, idE(an, index), unions));
}

}  // namespace Builtins
