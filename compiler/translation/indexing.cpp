/*
 * Translates the builtin '@' into a call of an "nth" function named for the types of the
 * collection, the index and the result. indexing insists on two arguments and on annotations on
 * both and on the whole expression, since these alone decide the name. If collection and result
 * are resolved, monomorphic builds the call from the reduced collection type; otherwise
 * polymorphic first applies the current type substitution and builds the call from what that
 * gives.
 */
#include "normal_form/con_names.h"
#include "normal_form/node_texts.h"
#include "printer/builtin_fct_names.h"
#include "printer/fixed_types.h"
#include "printer/fun_types.h"
#include "printer/generated_names.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/subst.h"
#include "syntax/type_ops.h"
#include "translation/translate_clauses.h"

namespace Trafos::Clauses {

using namespace AbsSyn;
using TrafosAux::showTy;

namespace {

// Both paths take their names from here, but with different input: monomorphic passes the
// collection reduced, polymorphic passes it as the substitution left it.
std::string nthName(const TypeP& collection, const TypeP& index, const TypeP& result) {
  return TrafosAux::builtinFctName("nth", {collection, index}, result, TrafosAux::NameMode::Warn);
}

ExpP monomorphic(const TEnv& env, const ExpP& e, const ApE& ap, const TypeP& collection, const TypeP& index,
                 const TypeP& result) {
  // The list or vector test is made on the reduced type, so a collection counts only if reduction
  // gives a data type named "?list" or "?vector". Index and result enter the name as they were
  // annotated.
  TypeP reduced = TrafosAux::redTy(collection);
  const TypeDefs::Tcon* c = TypeDefs::asTcon(reduced);
  bool isList = c && c->tag.kind == TypeDefs::TagKind::Tdata && c->tag.name.starts_with("?list");
  bool isVector = c && c->tag.kind == TypeDefs::TagKind::Tdata && c->tag.name.starts_with("?vector");
  if (!isList && !isVector)
    orvo::fatal("-- PANIC: translateExp: builtin '@' applied in a context of type " + showTy(reduced) +
                " (should be List or Vector)");
  std::string name = nthName(reduced, index, result);
  // The arguments have their annotations reduced, while the call keeps those of e, whose result
  // type was already found to be resolved.
  ExpP call = mkExp(ApE{name, {TrafosAux::redTyOpt(ap.args[0]), TrafosAux::redTyOpt(ap.args[1])}}, e->annots);
  return orvo::debugTrace(
      [&] {
        std::string head = "##@@ translateExp: found builtin '@' in expression '" + printed(env, e) + "' on base typ ";
        if (isVector) return head + showTy(reduced) + "'; translating to '" + name + "'";
        // The float type serves the trace text only. The name of the call comes from nthName and
        // does not depend on it.
        std::string coll = TrafosAux::tyname(reduced), flt = TrafosAux::tyname(TypeDefs::floatTy());
        return head + "'" + coll + "'; translating to '" + mkConName("nth", {reduced, index}) +
               "'; arg tynames are " + coll + "," + flt + " after drop_q " + TrafosAux::stripQMarks(coll) +
               TrafosAux::stripQMarks(flt) + " via call to mkConName " +
               mkConName("BASE", {reduced, TypeDefs::floatTy()});
      },
      call);
}

// Types the substitution resolves: the arguments and the application take
// the substituted types, unreduced.
ExpP polymorphic(const TEnv& env, const ExpP& e, const ApE& ap, const TypeP& atType) {
  // Substituting in the whole arrow at once gives a variable shared by collection and result the
  // same type in both. With a mapped to Nat, the arrow from a list of a and Int to a becomes one
  // from a list of Nat and Int to Nat.
  TypeP fixed = TypeDefs::applySubst(orvo::get_tsubst(1), atType);
  // The name is made from these types, so a type variable left open would leave the function
  // undetermined.
  if (!TrafosAux::hasNoFreshTyVars(fixed))
    orvo::fatal("PANIC: translateExp: ApE: found builtin function '@' with  non-fixable polymorphic type " +
                showTy(atType) + " in expression " + ShowAnnot::ashow(e) + " HACKEd type " + showTy(fixed));
  // atType was built as an arrow over collection and index, so args[0] and args[1] exist, in that
  // order.
  std::vector<TypeP> args = TrafosAux::argTypes(fixed);
  const TypeP& result = TrafosAux::resType(fixed);
  // The substituted types replace the old annotations on both arguments and on the call, so the
  // open variables do not survive in the result.
  ExpP call = mkExp(ApE{nthName(args[0], args[1], result), {setAType(ap.args[0], args[0]), setAType(ap.args[1], args[1])}},
                    setAType(e->annots, result));
  return orvo::debugTrace(
      [&] {
        return "##** translateExp: ApE: fixing polymorphic type of builtin '@' in expression '" + printed(env, e) +
               "' from type\n  " + showTy(atType) + " to type\n  " + showTy(fixed);
      },
      call);
}

}  // namespace

ExpP indexing(const TEnv& env, const ExpP& e, const ApE& ap) {
  // The count is checked before anything reads ap.args[0] or ap.args[1].
  if (ap.args.size() != 2)
    orvo::fatal("PANIC " + quotedPos(e) + ": translateExp: wrong number of arguments in '@' expression " +
                printed(env, e) + " ");
  std::optional<TypeP> collection = getAType(ap.args[0]);
  if (!collection)
    orvo::fatal("PANIC " + quotedPos(e) + ": translateExp: '@' applied to " + printed(env, ap.args[0]) +
                " which has no type-annotation");
  std::optional<TypeP> index = getAType(ap.args[1]);
  if (!index)
    orvo::fatal("PANIC " + quotedPos(e) + ": translateExp: '@' uses as index " + printed(env, ap.args[1]) +
                " which has no type-annotation");
  std::optional<TypeP> result = getAType(e);
  if (!result)
    orvo::fatal("PANIC " + quotedPos(e) + ": translateExp: '@' expression without type-annotation: " +
                printed(env, e));
  // One open type of the two is enough for the polymorphic path, for instance a resolved
  // collection whose result is still a fresh variable.
  if (TrafosAux::hasNoFreshTyVars(*collection) && TrafosAux::hasNoFreshTyVars(*result))
    return monomorphic(env, e, ap, *collection, *index, *result);
  return polymorphic(env, e, ap, TypeDefs::mkArrowTy({*collection, *index}, *result));
}

}  // namespace Trafos::Clauses
