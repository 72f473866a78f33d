/*
 * Builds a wrapper that gets a new vector from mkVector and leaves the filling to the worker
 * vecmaken. The argument types are read from the instance, checked against the scheme's variables
 * and then used to make three names: this function's, the worker's and the vector maker's.
 */
#include "builtins/gen_trees.h"
#include "builtins/gen_vector_builtins.h"
#include "builtins/vector_gen.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/generated_types.h"
#include "printer/red_ty.h"
#include "printer/vector_shape.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TrafosAux::NameMode;
using TypeDefs::TypeP;

// vecmake an af ax = let vf1 = af; vn2 = an; vvec1 = mkVector vn2; vn3 = an;
//   vx = ax in vecmaken vn3 vvec1 vf1 vx
AbsSyn::Decls genVecmake(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  const TypeP& t = in.type;
  const TypeP index = argAt(name, t, 1), fun = argAt(name, t, 2), arg3 = argAt(name, t, 3);
  const TypeP& res = TrafosAux::resType(t);
  const TypeP seed = varInstance(in, 0), elem = varInstance(in, 1);
  // The scheme's first variable must be the type of the third argument and its second the element
  // type of the result; seed then stands for arg3 in the parameter list and in the worker's name.
  if (*TypeDefs::baseTy(res) != *elem || *arg3 != *seed) inconsistentTypes("vecmake", name, instance);
  // The function's own name is made from reduced and normalised argument types, whereas the
  // worker's is made from the types as instantiated.
  std::vector<TypeP> named;
  for (const TypeP& a : {index, fun, arg3}) named.push_back(TrafosAux::normaliseGeneratedTy(TrafosAux::redTy(a)));
  const std::string fct = TrafosAux::builtinFctName(name, named, res, NameMode::Stop);
  const std::string worker = TrafosAux::builtinFctName("vecmaken", {index, res, fun, seed}, res, NameMode::Stop);
  // the new vector's maker, named after the result as mkVector names itself
  const std::string mkv = TrafosAux::mkVectorName(TrafosAux::vectorShape(res), NameMode::Stop);

  const NameSupply params("_a"), locals("v");
  const std::string an = params.next(), af = params.next(), ax = params.next();
  const std::string vf1 = locals.next(), vn2 = locals.next(), vvec1 = locals.next(), vn3 = locals.next();
  const std::string vx = locals.next();
  AbsSyn::Decls bindings = {
      bindE(vf1, idE(af, fun)),
      bindE(vn2, idE(an, index)),
      bindE(vvec1, apE(mkv, {idE(vn2, index)}, res)),
      bindE(vn3, idE(an, index)),
      bindE(vx, idE(ax, seed)),
  };
  // The worker expects the new vector between the index and the function, a place that the
  // wrapper's own parameter list does not have.
  AbsSyn::ExpP call = apETC(worker, 1, 1, {idE(vn3, index), idE(vvec1, res), idE(vf1, fun), idE(vx, seed)}, res);
  return funDecls(fct, t, {idE(an, index), idE(af, fun), idE(ax, seed)},
                  gletE(std::move(bindings), std::move(call), res));
}

}  // namespace Builtins
