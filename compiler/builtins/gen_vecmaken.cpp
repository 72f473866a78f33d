/*
 * Builds a self-calling worker that walks an index down to 0, at each step handing unsafeUpdate
 * the function's value for that index and the seed. The vector that comes back is the argument of
 * the next step, so it is the loop's running state, while function and seed go round unchanged.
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

// vecmaken an avec af ax: if an < 1 then avec else
//   vecmaken (an - 1) (unsafeUpdate avec an (af an ax)) af ax
AbsSyn::Decls genVecmaken(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  const TypeP& t = in.type;
  const TypeP index = argAt(name, t, 1), vec = argAt(name, t, 2), fun = argAt(name, t, 3), arg4 = argAt(name, t, 4);
  const TypeP& res = TrafosAux::resType(t);
  const TypeP elemV = TypeDefs::baseTy(vec), seed = varInstance(in, 0), elem = varInstance(in, 1);
  // The vector argument and the result must both have the scheme's second variable as element
  // type, since vy is typed elem while unsafeUpdate is named with elemV.
  if (*elemV != *elem || *arg4 != *seed || *TypeDefs::baseTy(res) != *elem) inconsistentTypes("vecmaken", name, instance);
  const std::string fct = ownName(name, t);
  const std::string upd = TrafosAux::builtinFctName("unsafeUpdate", {vec, index, elemV}, vec, NameMode::Stop);

  const NameSupply params("_a"), locals("v");
  const std::string an = params.next(), avec = params.next(), af = params.next(), ax = params.next();
  // For an = 2, unsafeUpdate gets af 2 ax at 2, then af 1 ax at 1; the call with 0 yields the
  // vector it was given.
  AbsSyn::ExpP body = countDown(locals, an, index, avec, vec, res, [&](const std::string&) {
    const std::string vn2 = locals.next(), vx = locals.next(), vf = locals.next(), vy = locals.next();
    const std::string vvec2 = locals.next(), vn3 = locals.next(), vxs = locals.next(), vf1 = locals.next();
    const std::string vx1 = locals.next();
    AbsSyn::Decls bindings = {
        bindE(vn2, idE(an, index)),
        bindE(vx, idE(ax, seed)),
        bindE(vf, idE(af, fun)),
        bindE(vy, apE(vf, {idE(vn2, index), idE(vx, seed)}, elem)),
        bindE(vvec2, idE(avec, vec)),
        bindE(vn3, idE(an, index)),
        bindE(vxs, apE(upd, {idE(vvec2, vec), idE(vn3, index), idE(vy, elem)}, res)),
        bindE(vf1, idE(af, fun)),
        bindE(vx1, idE(ax, seed)),
    };
    // down.next names the lowered index, so the bindings behind it have to be in the same let as
    // the loop that reads it.
    Decrement down = decrement(locals, an, index);
    bindings.insert(bindings.end(), down.bindings.begin(), down.bindings.end());
    AbsSyn::ExpP loop = apETC(fct, 1, 1, {idE(down.next, index), idE(vxs, res), idE(vf1, fun), idE(vx1, seed)}, res);
    return gletE(std::move(bindings), std::move(loop), res);
  });
  return funDecls(fct, t, {idE(an, index), idE(avec, vec), idE(af, fun), idE(ax, seed)}, std::move(body));
}

}  // namespace Builtins
