/*
 * Builds lengthAcc for lists and for vectors. The list function adds 1 to the accumulator before
 * it calls itself on the tail, so nothing is left to do after the call, and the empty list hands
 * the accumulator back. The vector function comes from vectorLengthDecls, as that of length does.
 */
#include "builtins/gen_length_acc.h"

#include "builtins/gen_trees.h"
#include "builtins/list_form.h"
#include "builtins/vector_length.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/generated_types.h"
#include "syntax/prim_env.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TypeDefs::TypeP;

// lengthAcc vacc varg = let vl0 = varg in case vl0 of
//     ?C vc1 vc2 -> let vone = 1 in let vl2 = vc2 in let vl9 = vacc in
//                   let vl4 = vl9 + vone in lengthAcc vl4 vl2
//   | ?N -> let vl8 = vacc in vl8
AbsSyn::Decls genLengthAccList(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  using TrafosAux::NameMode;
  const ListInstance li = listInstance(name, scheme, instance);
  const TypeP &index = li.index, &list = li.list, &element = li.element;

  const NameSupply params("_a"), locals("l");
  const std::string vacc = params.next(), varg = params.next(), vl0 = locals.next();
  const std::string vc1 = params.next(), vc2 = params.next();
  const std::string vone = locals.next(), vl2 = locals.next(), vl9 = locals.next(), vl4 = locals.next();
  const std::string vl8 = locals.next();

  // The tree is built from the inside out: each gletE wraps the step made so far, so the generated
  // code runs in the reverse order of these statements. The call is innermost because it needs vl4
  // and vl2.
  AbsSyn::ExpP step = apETC(li.name, 0, 0, {idE(vl4, index), idE(vl2, list)}, index);
  // With vacc 3 and two cells left, vl4 is 4 here and 5 in the next call, whose empty tail then
  // gives 5.
  step = gletE({bindE(vl4, apE("+", {idE(vl9, index), idE(vone, index)}, index))}, step, index);
  step = gletE({bindE(vl9, idE(vacc, index))}, step, index);
  step = gletE({bindE(vl2, idE(vc2, list))}, step, index);
  step = gletE({bindE(vone, intE(1, TypeDefs::intTy()))}, step, index);
  AbsSyn::ExpP cons = conE(TrafosAux::consName(element, NameMode::Stop), {idE(vc1, element), idE(vc2, list)}, list);
  AbsSyn::ExpP nil = conE(TrafosAux::nilName(element, NameMode::Stop), {}, list);
  // A list that is empty from the start also ends here, and the accumulator comes back unchanged.
  AbsSyn::ExpP end = gletE({bindE(vl8, idE(vacc, index))}, idE(vl8, index), index);
  AbsSyn::ExpP body =
      gletE({bindE(vl0, idE(varg, list))}, caseE(idE(vl0, list), {{cons, step}, {nil, end}}, index), index);
  return funDecls(li.name, TrafosAux::normaliseGeneratedTy(li.in.type), {idE(vacc, index), idE(varg, list)}, body);
}

AbsSyn::Decls genLengthAccVector(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::TryingToUnify);
  // Accumulator::First is what sets this call apart from the one for length, which has no
  // accumulator and passes None.
  return vectorLengthDecls(name, in.type, TypeDefs::applySubst(in.subst, orvo::primTyVarOf(0)), Accumulator::First);
}

}  // namespace Builtins
