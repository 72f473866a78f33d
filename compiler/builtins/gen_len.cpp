#include "builtins/gen_len.h"

#include "builtins/gen_trees.h"
#include "builtins/list_form.h"
#include "printer/builtin_fct_names.h"
#include "printer/generated_types.h"

namespace Builtins {

using TrafosAux::NameMode;
using TypeDefs::TypeP;

// len varg = let vl7 = varg in case vl7 of
//     ?C vc1 vc2 -> let vone = 1 in let vl2 = vc2 in let vl3 = len vl2 in let vres = vl3 + vone in vres
//   | ?N -> 0
AbsSyn::Decls genLenList(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const ListInstance li = listInstance(name, scheme, instance);
  const TypeP &index = li.index, &list = li.list, &element = li.element;

  const NameSupply params("_a"), locals("l");
  const std::string varg = params.next(), vl7 = locals.next(), vc1 = params.next(), vc2 = params.next();
  const std::string vone = locals.next(), vl2 = locals.next(), vl3 = locals.next(), vres = locals.next();

  AbsSyn::ExpP count =
      gletE({bindE(vres, apE("+", {idE(vl3, index), idE(vone, index)}, index))}, idE(vres, index), index);
  count = gletE({bindE(vl3, apE(li.name, {idE(vl2, list)}, index))}, count, index);
  count = gletE({bindE(vl2, idE(vc2, list))}, count, index);
  count = gletE({bindE(vone, intE(1, index))}, count, index);
  AbsSyn::ExpP body =
      gletE({bindE(vl7, idE(varg, list))},
            caseE(idE(vl7, list),
                  {{conE(TrafosAux::consName(element, NameMode::Stop), {idE(vc1, element), idE(vc2, list)}, list),
                    count},
                   {conE(TrafosAux::nilName(element, NameMode::Stop), {}, list), intE(0, index)}},
                  index),
            index);
  return funDecls(li.name, TrafosAux::normaliseGeneratedTy(li.in.type), {idE(varg, list)}, body);
}

}  // namespace Builtins
