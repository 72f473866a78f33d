/*
 * Builds the signature and definition of a function over a vector, an index and an element. The
 * scheme is instantiated first, and the types read from the result supply both the function's name
 * and the annotations of its tree. That tree is made from the inside out: the in-range branch, the
 * range test, the case over the vector's constructor, then the function. Both entry points share
 * this path and choose the in-range result with a flag.
 */
#include "builtins/gen_update.h"

#include "builtins/gen_trees.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/generated_types.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TrafosAux::NameMode;
using TypeDefs::TypeP;

namespace {

// Picks what the in-range branch yields: a call of mkVector on the index, or the vector parameter
// itself.
enum class InRange { MkVector, Argument };

// f avec an ax = let vvec1 = avec in case vvec1 of
//   ?V x1 ... xk -> let vhi1 = k; vlo1 = 1; vn1 = an; vx1 = ax; vxs = avec; vz1 = vn1 >= vlo1;
//                       vn2 = an; vz2 = vn2 <= vhi1; vz3 = vz1 && vz2
//                   in if vz3 then (let vn4 = an; vxs' = <mkVector vn4 | avec> in vxs') else vxs
AbsSyn::Decls updateDecls(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance,
                          InRange inRange) {
  const TypeP t = instantiate(name, polyType(name, scheme), instance, PolyTrace::None).type;
  const std::vector<TypeP> args = TrafosAux::argTypes(t);
  // v refers into args, so args must stay alive and unchanged while v is in use.
  const TypeP& v = args.front();
  const TypeP element = TypeDefs::baseTy(v);
  const TrafosAux::VectorShape shape = TrafosAux::vectorShape(v);
  const TypeP index = TrafosAux::normaliseGeneratedTy(TypeDefs::intTy());
  const TypeP& truth = TypeDefs::boolTy();
  const std::string fct = TrafosAux::builtinFctName(name, args, TrafosAux::resType(t), NameMode::Stop);

  const NameSupply params("_a"), locals("v");
  const std::string avec = params.next(), an = params.next(), ax = params.next(), vvec1 = locals.next();
  // The pattern variables continue the supply that named the three parameters, which keeps the two
  // groups apart: for an outermost size of 2 they are its fourth and fifth names.
  const VectorPattern pattern = vectorPattern(shape, v, params);
  const std::string vhi1 = locals.next(), vlo1 = locals.next(), vn1 = locals.next(), vx1 = locals.next();
  const std::string vxs = locals.next(), vz1 = locals.next(), vn2 = locals.next(), vz2 = locals.next();
  const std::string vz3 = locals.next(), vn4 = locals.next(), vxs1 = locals.next();

  AbsSyn::ExpP updated = inRange == InRange::MkVector
                             ? apE(TrafosAux::mkVectorName(shape, NameMode::Stop), {idE(vn4, index)}, v)
                             : idE(avec, v);
  AbsSyn::ExpP then = gletE({bindE(vn4, idE(an, index)), bindE(vxs1, updated)}, idE(vxs1, v), v);
  // With an outermost size of 3, index 3 passes both tests and takes the then branch; index 0
  // fails vz1, index 4 fails vz2, and both yield vxs.
  AbsSyn::ExpP test = gletE(
      {
          bindE(vhi1, intE(shape.sizes.front(), index)),
          bindE(vlo1, intE(1, index)),
          bindE(vn1, idE(an, index)),
          bindE(vx1, idE(ax, element)),
          bindE(vxs, idE(avec, v)),
          bindE(vz1, apE(">=", {idE(vn1, index), idE(vlo1, index)}, truth)),
          bindE(vn2, idE(an, index)),
          bindE(vz2, apE("<=", {idE(vn2, index), idE(vhi1, index)}, truth)),
          bindE(vz3, apE("&&", {idE(vz1, truth), idE(vz2, truth)}, truth)),
      },
      ifE(idE(vz3, truth), then, idE(vxs, v), v), v);
  AbsSyn::ExpP body = gletE({bindE(vvec1, idE(avec, v))}, caseE(idE(vvec1, v), {{pattern.pattern, test}}, v), v);
  return funDecls(fct, t, {idE(avec, v), idE(an, index), idE(ax, element)}, body);
}

}  // namespace

AbsSyn::Decls genUpdate(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  return updateDecls(name, scheme, instance, InRange::MkVector);
}

AbsSyn::Decls genUnsafeUpdate(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  return updateDecls(name, scheme, instance, InRange::Argument);
}

}  // namespace Builtins
