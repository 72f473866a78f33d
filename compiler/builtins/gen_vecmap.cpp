#include "builtins/gen_trees.h"
#include "builtins/gen_vector_builtins.h"
#include "builtins/vector_gen.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/vector_shape.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TrafosAux::NameMode;
using TypeDefs::TypeP;

// vecmap avec af = let vvec = avec; vf1 = af; vn2 = length vvec; vn3 = vn2;
//   vvec1 = mkVector vn2; vvec0 = avec in vecmapn vn3 vvec0 vvec1 vf1
AbsSyn::Decls genVecmap(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  const TypeP& t = in.type;
  const TypeP vec = argAt(name, t, 1);
  const TypeP& res = TrafosAux::resType(t);
  const TypeP fun = TypeDefs::mkTarrow(varInstance(in, 0), varInstance(in, 1));
  const TypeP& count = TypeDefs::intTy();
  const std::string fct = ownName(name, t);
  const std::string worker = TrafosAux::builtinFctName("vecmapn", {count, vec, res, fun}, res, NameMode::Stop);
  // the new vector's maker, named after the result as mkVector names itself
  const std::string mkv = TrafosAux::mkVectorName(TrafosAux::vectorShape(res), NameMode::Stop);
  const std::string len = TrafosAux::builtinFctName("length", {vec}, count, NameMode::Stop);

  const NameSupply params("_a"), locals("v");
  const std::string avec = params.next(), af = params.next();
  const std::string vvec = locals.next(), vf1 = locals.next(), vn2 = locals.next(), vn3 = locals.next();
  const std::string vvec1 = locals.next(), vvec0 = locals.next();
  AbsSyn::Decls bindings = {
      bindE(vvec, idE(avec, vec)),
      bindE(vf1, idE(af, fun)),
      bindE(vn2, apE(len, {idE(vvec, vec)}, count)),
      bindE(vn3, idE(vn2, count)),
      bindE(vvec1, apE(mkv, {idE(vn2, count)}, res)),
      bindE(vvec0, idE(avec, vec)),
  };
  AbsSyn::ExpP call = apETC(worker, 1, 1, {idE(vn3, count), idE(vvec0, vec), idE(vvec1, res), idE(vf1, fun)}, res);
  return funDecls(fct, t, {idE(avec, vec), idE(af, fun)}, gletE(std::move(bindings), std::move(call), res));
}

}  // namespace Builtins
