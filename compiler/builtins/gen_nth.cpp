#include "builtins/gen_nth.h"

#include <algorithm>

#include "builtins/gen_trees.h"
#include "builtins/list_form.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/generated_names.h"
#include "printer/generated_types.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/prim_env.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TrafosAux::NameMode;
using TypeDefs::TypeP;

// nth varg vn = let vl0 = varg in case vl0 of
//   ?C vc9 vc8 -> let vzero = 0; vl9 = vn in let vz = vl9 == vzero in
//                 if vz then let vl1' = vc9 in vl1'
//                 else let vone' = 1 in let vl8 = vn; vl7 = vc8; vn' = vl8 - vone' in nth vl7 vn'
AbsSyn::Decls genNthList(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const ListInstance li = listInstance(name, scheme, instance);
  const TypeP &index = li.index, &list = li.list, &element = li.element;
  const TypeP& truth = TypeDefs::boolTy();

  const NameSupply params("_a"), locals("l");
  const std::string varg = params.next(), vn = params.next(), vl0 = locals.next();
  const std::string vc9 = params.next(), vc8 = params.next();
  const std::string vzero = locals.next(), vl9 = locals.next(), vz = locals.next(), vl1 = locals.next();
  const std::string vone = locals.next(), vl8 = locals.next(), vl7 = locals.next(), vn1 = locals.next();

  AbsSyn::ExpP found = gletE({bindE(vl1, idE(vc9, element))}, idE(vl1, element), element);
  AbsSyn::ExpP next = apETC(li.name, 1, 1, {idE(vl7, list), idE(vn1, index)}, element);
  next = gletE({bindE(vl8, idE(vn, index)), bindE(vl7, idE(vc8, list)),
                bindE(vn1, apE("-", {idE(vl8, index), idE(vone, index)}, index))},
               next, element);
  next = gletE({bindE(vone, intE(1, index))}, next, element);
  AbsSyn::ExpP test = ifE(idE(vz, truth), found, next, element);
  test = gletE({bindE(vz, apE("==", {idE(vl9, index), idE(vzero, index)}, truth))}, test, element);
  test = gletE({bindE(vzero, intE(0, TypeDefs::intTy())), bindE(vl9, idE(vn, index))}, test, element);
  AbsSyn::ExpP cons = conE(TrafosAux::consName(element, NameMode::Stop), {idE(vc9, element), idE(vc8, list)}, list);
  AbsSyn::ExpP body = gletE({bindE(vl0, idE(varg, list))}, caseE(idE(vl0, list), {{cons, test}}, element), element);
  return funDecls(li.name, TrafosAux::normaliseGeneratedTy(li.in.type), {idE(varg, list), idE(vn, index)}, body);
}

// nth avec an = let vvec = avec in case vvec of
//   ?V x1 ... xn -> let vhi1 = n; vlo1 = 1; vn1 = an; vx1 = x1; vz1 = vn1 >= vlo1;
//                       vn2 = an; vz2 = vn2 <= vhi1; vz3 = vz1 && vz2
//                   in if vz3 then vx1 else vx1
AbsSyn::Decls genNthVector(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  const TypeP vector = TypeDefs::applySubst(in.subst, orvo::primTyVarOf(0));
  const TypeP result = TypeDefs::applySubst(in.subst, orvo::primTyVarOf(1));
  const TypeP element = TypeDefs::baseTy(vector);
  if (TrafosAux::normaliseGeneratedTy(element) != TrafosAux::normaliseGeneratedTy(result))
    orvo::fatal("mkBuiltin: nth: result type of '@' is not the element type of the vector: " +
                TrafosAux::showTy(TrafosAux::normaliseGeneratedTy(result)) + " vs " + TrafosAux::showTy(element));
  if (TrafosAux::flattenVectorTypes(vector).first.empty())
    orvo::fatal("PANIC: mkBuiltinFct: length: unknown size for vector of type " + TrafosAux::showTy(vector));
  const TrafosAux::VectorShape shape = TrafosAux::vectorShape(vector);
  // (a size below 0 is as empty as 0)
  if (std::any_of(shape.sizes.begin(), shape.sizes.end(), [](int64_t n) { return n <= 0; }))
    orvo::fatal("PANIC: mkBuiltinFct: vectors of length 0 are not supported; type: " + TrafosAux::showTy(vector));
  const TypeP index = TrafosAux::normaliseGeneratedTy(TypeDefs::intTy());
  const TypeP& truth = TypeDefs::boolTy();

  const NameSupply params("_a"), locals("v");
  const std::string avec = params.next(), an = params.next(), vvec = locals.next();
  const VectorPattern pattern = vectorPattern(shape, vector, params);
  const std::string vhi1 = locals.next(), vlo1 = locals.next(), vn1 = locals.next(), vx1 = locals.next();
  const std::string vz1 = locals.next(), vn2 = locals.next(), vz2 = locals.next(), vz3 = locals.next();

  AbsSyn::ExpP chosen = idE(vx1, element);
  AbsSyn::ExpP test = gletE(
      {
          bindE(vhi1, intE(shape.sizes.front(), index)),
          bindE(vlo1, intE(1, index)),
          bindE(vn1, idE(an, index)),
          bindE(vx1, pattern.elements.front()),
          bindE(vz1, apE(">=", {idE(vn1, index), idE(vlo1, index)}, truth)),
          bindE(vn2, idE(an, index)),
          bindE(vz2, apE("<=", {idE(vn2, index), idE(vhi1, index)}, truth)),
          bindE(vz3, apE("&&", {idE(vz1, truth), idE(vz2, truth)}, truth)),
      },
      ifE(idE(vz3, truth), chosen, chosen, element), element);
  AbsSyn::ExpP body =
      gletE({bindE(vvec, idE(avec, vector))}, caseE(idE(vvec, vector), {{pattern.pattern, test}}, element), element);
  return funDecls(
      TrafosAux::builtinFctName(name, TrafosAux::argTypes(in.type), TrafosAux::resType(in.type), NameMode::Stop),
      in.type, {idE(avec, vector), idE(an, index)}, body);
}

}  // namespace Builtins
