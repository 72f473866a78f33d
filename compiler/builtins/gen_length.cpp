/*
 * Builds length for lists and for vectors. The list function does no walk of its own: it binds the
 * start value 0 and the list, then calls the lengthAcc instance for the same list type. The vector
 * function is left to vectorLengthDecls, which gets the vector's type.
 */
#include "builtins/gen_length.h"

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

// length varg = let vone = 0 in let vl2 = varg in lengthAcc vone vl2
AbsSyn::Decls genLengthList(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const ListInstance li = listInstance(name, scheme, instance);
  const TypeP &index = li.index, &list = li.list;
  // lengthAcc takes the accumulator before the list, so the index type goes in front: the argument
  // types (list) become (int, list), and the name is made from these.
  std::vector<TypeP> args = TrafosAux::argTypes(li.in.type);
  args.insert(args.begin(), index);
  // the name under which lengthAcc defines its instance for (int, the list)
  const std::string walk =
      TrafosAux::builtinFctName("lengthAcc", args, TrafosAux::resType(li.in.type), TrafosAux::NameMode::Stop);

  const NameSupply params("_a"), locals("l");
  const std::string varg = params.next(), vone = locals.next(), vl2 = locals.next();
  AbsSyn::ExpP call = apETC(walk, 1, 1, {idE(vone, index), idE(vl2, list)}, index);
  AbsSyn::ExpP body = gletE({bindE(vone, intE(0, index))}, gletE({bindE(vl2, idE(varg, list))}, call, index), index);
  return funDecls(li.name, TrafosAux::normaliseGeneratedTy(li.in.type), {idE(varg, list)}, body);
}

AbsSyn::Decls genLengthVector(const std::string& name, const Typing::TypeScheme& scheme, const TypeP& instance) {
  const Instantiated in = instantiate(name, polyType(name, scheme), instance, PolyTrace::None);
  // The vector type is read from the substitution, as the instance of type variable 0.
  return vectorLengthDecls(name, in.type, TypeDefs::applySubst(in.subst, orvo::primTyVarOf(0)), Accumulator::None);
}

}  // namespace Builtins
