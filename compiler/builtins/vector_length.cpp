/*
 * Generates a length function for a fixed-size vector type by writing the size into the code as a
 * constant. The argument is still matched against a vector pattern in a one-rule case, and the
 * declared type is the instantiated one passed in.
 */
#include "builtins/vector_length.h"

#include "builtins/gen_trees.h"
#include "printer/builtin_fct_names.h"
#include "printer/fun_types.h"
#include "printer/generated_types.h"
#include "printer/type_texts.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"

namespace Builtins {

using TypeDefs::TypeP;

// name [an1] aarg = case aarg of ?V x1 ... xn -> let vres = n in vres
AbsSyn::Decls vectorLengthDecls(const std::string& name, const TypeP& t, const TypeP& v, Accumulator acc) {
  const TrafosAux::VectorShape shape = TrafosAux::vectorShape(v);
  const TypeP index = TrafosAux::normaliseGeneratedTy(TypeDefs::intTy());
  // The trace hands back t itself, so the text is a side effect of making the declared type.
  const TypeP declared = orvo::debugTrace(
      [&] {
        return "..%% " + name + " instantiated to " + TrafosAux::showTy(t) +
               "; elem_ty: " + TrafosAux::showTy(TypeDefs::baseTy(v)) + "; idx_ty: " + TrafosAux::showTy(index);
      },
      t);
  const NameSupply params("_a"), locals("v");
  AbsSyn::Exps formals;
  // The accumulator takes its name before the vector does, so the vector's parameter name depends
  // on whether one is present.
  if (acc == Accumulator::First) formals.push_back(idE(params.next(), index));
  const std::string aarg = params.next();
  formals.push_back(idE(aarg, v));
  // Built after the formals have drawn their names, so pattern variables taken from params cannot
  // coincide with them.
  AbsSyn::ExpP pattern = vectorPattern(shape, v, params).pattern;
  const std::string res = locals.next();
  // For a vector of 3 vectors of 5 elements this is the constant 3.
  AbsSyn::ExpP result = gletE({bindE(res, intE(shape.sizes.front(), index))}, idE(res, index), index);
  return funDecls(
      TrafosAux::builtinFctName(name, TrafosAux::argTypes(t), TrafosAux::resType(t), TrafosAux::NameMode::Stop),
      declared, std::move(formals), caseE(idE(aarg, v), {{pattern, result}}, index));
}

}  // namespace Builtins
