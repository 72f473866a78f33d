/*
 * Supplies building blocks for generated vector code: type instances, function names, an error
 * stop and the two halves of a counting loop. countDown builds the test that ends the loop and
 * calls back for the other branch; decrement yields the bindings that compute the next count, for
 * use inside such a branch.
 */
#include "builtins/vector_gen.h"

#include "builtins/gen_trees.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/prim_env.h"
#include "syntax/show_value.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TypeDefs::TypeP;

TypeP varInstance(const Instantiated& in, int64_t k) { return TypeDefs::applySubst(in.subst, orvo::primTyVarOf(k)); }

void inconsistentTypes(const std::string& builtin, const std::string& name, const TypeP& instance) {
  orvo::fatal("PANIC: mkBuiltinFct: " + builtin + ": inconsistent types in making builtin code for '" +
              orvo::showString(name) + "' :: " + TrafosAux::showTy(instance) + "\n");
}

std::string ownName(const std::string& base, const TypeP& t) {
  // Argument and result types go into the name, so instances at different types can be told apart.
  return TrafosAux::builtinFctName(base, TrafosAux::argTypes(t), TrafosAux::resType(t), TrafosAux::NameMode::Stop);
}

AbsSyn::ExpP countDown(const NameSupply& locals, const std::string& an, const TypeP& index, const std::string& from,
                       const TypeP& keptType, const TypeP& res,
                       const std::function<AbsSyn::ExpP(const std::string& kept)>& step) {
  // Drawn before the callback runs, so names that step takes from the same supply come later.
  const std::string vone = locals.next(), vn1 = locals.next(), kept = locals.next(), vz1 = locals.next();
  const TypeP& truth = TypeDefs::boolTy();
  AbsSyn::Decls bindings = {
      bindE(vone, intE(1, index)),
      bindE(vn1, idE(an, index)),
      bindE(kept, idE(from, keptType)),
      bindE(vz1, apE("<", {idE(vn1, index), idE(vone, index)}, truth)),
  };
  // With a count of 1 the test 1 < 1 is false and step's code runs; with 0 the test holds and the
  // kept value is returned. Negative counts end the loop too.
  AbsSyn::ExpP choice = ifE(idE(vz1, truth), idE(kept, keptType), step(kept), res);
  return gletE(std::move(bindings), std::move(choice), res);
}

Decrement decrement(const NameSupply& locals, const std::string& an, const TypeP& index) {
  // The three names follow the order of the bindings, each of which may use the earlier ones: for
  // a count of 3, next is bound to 3 - 1 = 2.
  const std::string vn4 = locals.next(), vone2 = locals.next(), next = locals.next();
  return {{bindE(vn4, idE(an, index)), bindE(vone2, intE(1, index)),
           bindE(next, apE("-", {idE(vn4, index), idE(vone2, index)}, index))},
          next};
}

}  // namespace Builtins
