/*
 * Builds a self-calling worker that counts an index down to 0 and hands its vector on from step to
 * step. The types are instantiated first, then the names of this function and of unsafeUpdate are
 * made from them, and last the body is assembled from a step that countDown joins to the end test.
 */
#include "builtins/gen_trees.h"
#include "builtins/gen_vector_builtins.h"
#include "builtins/vector_gen.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TrafosAux::NameMode;
using TypeDefs::TypeP;

// vecdefn an avec af: if an < 1 then avec else
//   vecdefn (an - 1) (unsafeUpdate avec an (af an)) af
AbsSyn::Decls genVecdefn(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  const TypeP& t = in.type;
  const TypeP index = argAt(name, t, 1);
  const TypeP& res = TrafosAux::resType(t);
  const TypeP elem = TypeDefs::baseTy(res);
  const TypeP fun = TypeDefs::mkTarrow(index, varInstance(in, 0));
  const std::string fct = ownName(name, t);
  // The types must stand in unsafeUpdate's own order, vector, index, element and then result, or
  // the call would name a different function.
  const std::string upd = TrafosAux::builtinFctName("unsafeUpdate", {res, index, elem}, res, NameMode::Stop);

  const NameSupply params("_a"), locals("v");
  const std::string an = params.next(), avec = params.next(), af = params.next();
  // For an = 2 the steps call unsafeUpdate with af 2 at 2, then with af 1 at 1; at 0 the vector
  // reached so far is the result.
  AbsSyn::ExpP body = countDown(locals, an, index, avec, res, res, [&](const std::string& vvec1) {
    const std::string vn2 = locals.next(), vf = locals.next(), vx = locals.next(), vn3 = locals.next();
    const std::string vone1 = locals.next(), vxs = locals.next(), vf1 = locals.next();
    AbsSyn::Decls bindings = {
        bindE(vn2, idE(an, index)),
        bindE(vf, idE(af, fun)),
        bindE(vx, apE(vf, {idE(vn2, index)}, elem)),
        bindE(vn3, idE(an, index)),
        bindE(vone1, intE(1, index)),  // bound, and read by nothing
        bindE(vxs, apE(upd, {idE(vvec1, res), idE(vn3, index), idE(vx, elem)}, res)),
        bindE(vf1, idE(af, fun)),
    };
    // The decrement draws on the same locals as the names above, and its bindings must join this
    // let because the loop reads down.next.
    Decrement down = decrement(locals, an, index);
    bindings.insert(bindings.end(), down.bindings.begin(), down.bindings.end());
    AbsSyn::ExpP loop = apETC(fct, 1, 1, {idE(down.next, index), idE(vxs, res), idE(vf1, fun)}, res);
    return gletE(std::move(bindings), std::move(loop), res);
  });
  return funDecls(fct, t, {idE(an, index), idE(avec, res), idE(af, fun)}, std::move(body));
}

}  // namespace Builtins
