#include "builtins/gen_trees.h"
#include "builtins/gen_vector_builtins.h"
#include "builtins/vecdef_start.h"

namespace Builtins {

using TypeDefs::TypeP;

// vecdef an af = let vn1 = an; vvec = mkVector vn1 in vvec: af is never applied.
AbsSyn::Decls genVecdefHack(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const NameSupply params("_a"), locals("v");
  VecdefStart s = vecdefStart(name, scheme, instance, params, locals);
  return funDecls(s.fct, s.type, {idE(s.an, s.index), idE(s.af, s.fun)},
                  gletE(std::move(s.bindings), idE(s.vvec, s.res), s.res));
}

}  // namespace Builtins
