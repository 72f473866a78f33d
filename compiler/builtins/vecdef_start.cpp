/*
 * Prepares what a vecdef generator needs before it builds its body: the scheme is instantiated,
 * count and vector types are read off the result, and the opening bindings are made from freshly
 * drawn names.
 */
#include "builtins/vecdef_start.h"

#include "builtins/gen_trees.h"
#include "builtins/vector_gen.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/vector_shape.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TypeDefs::TypeP;

VecdefStart vecdefStart(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance,
                        const NameSupply& params, const NameSupply& locals) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  const TypeP& t = in.type;
  const TypeP index = argAt(name, t, 1);
  const TypeP& res = TrafosAux::resType(t);
  const TypeP fun = TypeDefs::mkTarrow(index, varInstance(in, 0));
  // The base is fixed to "vecdef" whatever name was passed in, so callers find the function under
  // one name.
  std::string fct = ownName("vecdef", t);
  std::string mkv = TrafosAux::mkVectorName(TrafosAux::vectorShape(res), TrafosAux::NameMode::Stop);
  // Separate declarators run left to right, which fixes the order in which names are drawn.
  std::string an = params.next(), af = params.next(), vn1 = locals.next(), vvec = locals.next();
  AbsSyn::Decls bindings = {bindE(vn1, idE(an, index)), bindE(vvec, apE(mkv, {idE(vn1, index)}, res))};
  // The names are moved out last, after the bindings have used them.
  return {t, index, res, fun, std::move(fct), std::move(mkv), std::move(an), std::move(af), std::move(vn1),
          std::move(vvec), std::move(bindings)};
}

}  // namespace Builtins
