/*
 * Builds a wrapper that does no folding itself: it takes the vector's length and hands count,
 * vector, start value and function to the worker vecfoldrn. The type of the count is settled
 * before the names are made, since it enters those of both length and the worker as well as the
 * annotations.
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

namespace {

// The count of a vector: int carrying its size, plain int without one.
TypeP countOf(const TypeP& v) {
  // The test is for presence, not value, so a size of 0 still gives a sized int; a vector of size
  // 4 gives int with the size argument 4.
  if (std::optional<int64_t> n = TypeDefs::get_size(v))
    return TypeDefs::mkTcon(TypeDefs::TagKind::Tint, {TypeDefs::mkTcon(TypeDefs::mkTsize(*n))});
  return TypeDefs::intTy();
}

}  // namespace

// vecfoldr avec ax af = let vvec = avec; vn = length vvec; vf1 = af; vx1 = ax;
//   vvec1 = avec in vecfoldrn vn vvec1 vx1 vf1
AbsSyn::Decls genVecfoldr(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  const TypeP& t = in.type;
  const TypeP vec = argAt(name, t, 1);
  const TypeP elemV = TypeDefs::baseTy(vec);
  const TypeP& res = TrafosAux::resType(t);
  const TypeP elem = varInstance(in, 0), acc = varInstance(in, 1);
  const TypeP fun = TypeDefs::mkArrowTy({elem, acc}, acc);
  const TypeP count = countOf(vec);
  // The vector's element type must equal the scheme's first variable and the result its second,
  // because the call below is typed res while the worker's name is made with acc.
  if (*elemV != *elem || *res != *acc) inconsistentTypes("vecfoldr", name, instance);
  const std::string fct = ownName(name, t);
  const std::string worker = TrafosAux::builtinFctName("vecfoldrn", {count, vec, acc, fun}, acc, NameMode::Stop);
  const std::string len = TrafosAux::builtinFctName("length", {vec}, count, NameMode::Stop);

  const NameSupply params("_a"), locals("v");
  const std::string avec = params.next(), ax = params.next(), af = params.next();
  const std::string vvec = locals.next(), vn = locals.next(), vf1 = locals.next(), vx1 = locals.next();
  const std::string vvec1 = locals.next();
  AbsSyn::Decls bindings = {
      bindE(vvec, idE(avec, vec)),
      bindE(vn, apE(len, {idE(vvec, vec)}, count)),
      bindE(vf1, idE(af, fun)),
      bindE(vx1, idE(ax, acc)),
      bindE(vvec1, idE(avec, vec)),
  };
  // The worker takes the count first; vector, start value and function follow in the order of this
  // function's own parameters.
  AbsSyn::ExpP call = apETC(worker, 1, 1, {idE(vn, count), idE(vvec1, vec), idE(vx1, acc), idE(vf1, fun)}, res);
  return funDecls(fct, t, {idE(avec, vec), idE(ax, acc), idE(af, fun)},
                  gletE(std::move(bindings), std::move(call), res));
}

}  // namespace Builtins
