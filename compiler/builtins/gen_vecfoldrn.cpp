/*
 * Builds the worker of a right fold as a loop: the accumulator is a parameter, each step binds its
 * new value in a let, and the self-call comes last, so nothing is left to do after it. The vector
 * and the function go round unchanged while the index falls to 0, where the accumulator is the
 * result.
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

// vecfoldrn an avec ax af: if an < 1 then ax else
//   vecfoldrn (an - 1) avec (af (nth avec an) ax) af
AbsSyn::Decls genVecfoldrn(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  const TypeP& t = in.type;
  const TypeP index = argAt(name, t, 1), vec = argAt(name, t, 2);
  const TypeP elemV = TypeDefs::baseTy(vec), elem = varInstance(in, 0), acc = varInstance(in, 1);
  const TypeP fun = TypeDefs::mkArrowTy({elem, acc}, acc);
  const TypeP& res = TrafosAux::resType(t);
  // The annotations below use elemV and elem for the same value, vy, and mix res with acc, so each
  // pair must be equal types.
  if (*elemV != *elem || *res != *acc) inconsistentTypes("vecfoldrn", name, instance);
  const std::string fct = ownName(name, t);  // also the name of the tail call
  // Vector before index is nth's own argument order, and the name has to follow it to reach the
  // function generated for these types.
  const std::string nth = TrafosAux::builtinFctName("nth", {vec, index}, elemV, NameMode::Stop);

  const NameSupply params("_a"), locals("v");
  const std::string an = params.next(), avec = params.next(), ax = params.next(), af = params.next();
  // For an = 2 the accumulator becomes af (nth avec 2) ax, then af (nth avec 1) of that value; at
  // 0 it is returned.
  AbsSyn::ExpP body = countDown(locals, an, index, ax, acc, res, [&](const std::string&) {
    const std::string vone1 = locals.next(), vn2 = locals.next(), vvec1 = locals.next(), vy = locals.next();
    const std::string vx1 = locals.next(), vf = locals.next(), vy1 = locals.next(), vf1 = locals.next();
    const std::string vvec = locals.next(), vn3 = locals.next(), vn4 = locals.next();
    AbsSyn::Decls bindings = {
        bindE(vone1, intE(1, index)),
        bindE(vn2, idE(an, index)),
        bindE(vvec1, idE(avec, vec)),
        bindE(vy, apE(nth, {idE(vvec1, vec), idE(vn2, index)}, elemV)),
        bindE(vx1, idE(ax, acc)),
        bindE(vf, idE(af, fun)),
        bindE(vy1, apE(vf, {idE(vy, elem), idE(vx1, acc)}, acc)),
        bindE(vf1, idE(af, fun)),
        bindE(vvec, idE(avec, vec)),
        bindE(vn3, idE(an, index)),
        bindE(vn4, apE("-", {idE(vn3, index), idE(vone1, index)}, index)),
    };
    // The arguments must keep the order of the parameter list below: index, vector, accumulator,
    // function.
    AbsSyn::ExpP loop = apETC(fct, 1, 1, {idE(vn4, index), idE(vvec, vec), idE(vy1, acc), idE(vf1, fun)}, res);
    return gletE(std::move(bindings), std::move(loop), res);
  });
  return funDecls(fct, t, {idE(an, index), idE(avec, vec), idE(ax, acc), idE(af, fun)}, std::move(body));
}

}  // namespace Builtins
