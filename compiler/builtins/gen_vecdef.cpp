#include "builtins/gen_trees.h"
#include "builtins/gen_vector_builtins.h"
#include "builtins/vecdef_start.h"
#include "printer/builtin_fct_names.h"

namespace Builtins {

using TypeDefs::TypeP;

// vecdef an af = let vn1 = an; vvec = mkVector vn1; vn2 = an; vf1 = af
//   in vecdefn vn2 vvec vf1
AbsSyn::Decls genVecdef(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const NameSupply params("_a"), locals("v");
  VecdefStart s = vecdefStart(name, scheme, instance, params, locals);
  const std::string worker = TrafosAux::builtinFctName("vecdefn", {s.index, s.res, s.fun}, s.res, TrafosAux::NameMode::Stop);
  const std::string vn2 = locals.next(), vf1 = locals.next();
  s.bindings.push_back(bindE(vn2, idE(s.an, s.index)));
  s.bindings.push_back(bindE(vf1, idE(s.af, s.fun)));
  AbsSyn::ExpP call = apETC(worker, 1, 1, {idE(vn2, s.index), idE(s.vvec, s.res), idE(vf1, s.fun)}, s.res);
  return funDecls(s.fct, s.type, {idE(s.an, s.index), idE(s.af, s.fun)},
                  gletE(std::move(s.bindings), std::move(call), s.res));
}

}  // namespace Builtins
