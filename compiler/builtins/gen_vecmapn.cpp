/*
 * Builds a self-calling worker over two vectors: elements are read from one through nth, and the
 * function's results go to the other through unsafeUpdate. Keeping the two apart lets their
 * element types differ. The index falls to 0, the source goes round unchanged, and the second
 * vector is replaced at each step by what unsafeUpdate returns.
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

// vecmapn an avec0 avec1 af: if an < 1 then avec1 else
//   vecmapn (an - 1) avec0 (unsafeUpdate avec1 an (af (nth avec0 an))) af
AbsSyn::Decls genVecmapn(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  const TypeP& t = in.type;
  const TypeP index = argAt(name, t, 1), vec = argAt(name, t, 2);
  const TypeP& res = TrafosAux::resType(t);
  const TypeP elemV = TypeDefs::baseTy(vec), elemRV = TypeDefs::baseTy(res);
  const TypeP fun = TypeDefs::mkTarrow(varInstance(in, 0), varInstance(in, 1));
  const std::string fct = ownName(name, t);
  // nth is named after the source vector and unsafeUpdate after the result vector; with a function
  // from int to bool, exchanging vec and res would name functions at the wrong types.
  const std::string nth = TrafosAux::builtinFctName("nth", {vec, index}, elemV, NameMode::Stop);
  const std::string upd = TrafosAux::builtinFctName("unsafeUpdate", {res, index, elemRV}, res, NameMode::Stop);

  const NameSupply params("_a"), locals("v");
  const std::string an = params.next(), avec0 = params.next(), avec1 = params.next(), af = params.next();
  // avec1 is the value for an index below 1, because it holds the outcome of the earlier steps;
  // avec0 there would give back the source. For an = 2 the indices handled are 2 and then 1.
  AbsSyn::ExpP body = countDown(locals, an, index, avec1, res, res, [&](const std::string&) {
    const std::string vn2 = locals.next(), vvec = locals.next(), vxPrime = locals.next(), vf = locals.next();
    const std::string vx = locals.next(), vvec2 = locals.next(), vn3 = locals.next(), vone1 = locals.next();
    const std::string vxs = locals.next(), vvec0 = locals.next(), vf1 = locals.next();
    AbsSyn::Decls bindings = {
        bindE(vn2, idE(an, index)),
        bindE(vvec, idE(avec0, vec)),
        bindE(vxPrime, apE(nth, {idE(vvec, vec), idE(vn2, index)}, elemV)),
        bindE(vf, idE(af, fun)),
        bindE(vx, apE(vf, {idE(vxPrime, elemV)}, elemRV)),
        bindE(vvec2, idE(avec1, res)),
        bindE(vn3, idE(an, index)),
        bindE(vone1, intE(1, index)),  // bound, and read by nothing
        bindE(vxs, apE(upd, {idE(vvec2, res), idE(vn3, index), idE(vx, elemRV)}, res)),
        bindE(vvec0, idE(avec0, vec)),
        bindE(vf1, idE(af, fun)),
    };
    Decrement down = decrement(locals, an, index);
    bindings.insert(bindings.end(), down.bindings.begin(), down.bindings.end());
    // vxs takes the place of avec1, so the next step builds on this one's result.
    AbsSyn::ExpP loop =
        apETC(fct, 1, 1, {idE(down.next, index), idE(vvec0, vec), idE(vxs, res), idE(vf1, fun)}, res);
    return gletE(std::move(bindings), std::move(loop), res);
  });
  return funDecls(fct, t, {idE(an, index), idE(avec0, vec), idE(avec1, res), idE(af, fun)}, std::move(body));
}

}  // namespace Builtins
