/*
 * Translates identifiers, named calls and constructor applications with the help of their
 * annotations. Where an identifier has no type, or a constructor only an unresolved one under a
 * resolved context, the context type is attached and the node goes through translateExp again.
 * Otherwise constructor repairs the node, looks up the argument types at its reduced type and
 * translates each argument under its own. tailCall changes calls of vector builtins only.
 */
#include "normal_form/node_texts.h"
#include "printer/builtin_names.h"
#include "printer/fixed_types.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "translation/constructor_types.h"
#include "translation/fix_type_ann.h"
#include "translation/translate.h"
#include "translation/translate_clauses.h"

namespace Trafos::Clauses {

using namespace AbsSyn;
using TrafosAux::showTy;

namespace {

void trace(const auto& message) { orvo::debugTrace(message, 0); }

}  // namespace

// An annotation already present wins over the context and is merely reduced; the context serves
// only an identifier without one.
ExpP identifier(const TEnv& env, const TypeP& context, const ExpP& e, const IdE& id) {
  if (std::optional<TypeP> t = getAType(e)) {
    TypeP reduced = TrafosAux::redTy(*t);
    return orvo::debugTrace(
        [&] { return "##** translateExp: IdE: retyping identifier " + id.name + " to " + showTy(reduced); },
        setAType(e, reduced));
  }
  trace([&] {
    return "##** translateExp: IdE: fixing missing type annotation in expressin '" + printed(env, e) + "' as " +
           showTy(context);
  });
  // The identifier has a type now, so a second visit takes the branch above and the recursion
  // ends.
  return translateExp(env, context, setAType(e, context));
}

ExpP tailCall(const TEnv& env, const TypeP& context, const ExpP& e, const ApETC& ap) {
  const std::string& f = *ap.name;
  if (startsUpper(f))
    orvo::fatal("PANIC: translateExp: ApETC: constructor '" + f + "' applied in an ApE '" + printed(env, e) +
                "'; should have been translated to ConstrE by now");
  // A call of any other function comes back as the same node, its arguments not translated here.
  if (!TrafosAux::isVectorBuiltin(f)) return e;
  std::string name = builtinCallName(env, context, e, f, ap.args);
  Exps args = reducedArgs(env, ap.args);
  return orvo::debugTrace(
      [&] {
        return ".. translateExp: builtin vector function  '" + f + "' applied in context " + showTy(context) +
               " --> '" + name;
      },
      mkExp(ApETC{name, ap.third, ap.fourth, std::move(args)}, e->annots));
}

ExpP constructor(const TEnv& env, const TypeP& context, const ExpP& e, const ConstrE& c) {
  std::optional<TypeP> own = getAType(e);
  // Both halves are needed: if the context had fresh type variables too, the rewritten node would
  // meet this condition again and the recursion would not end.
  if (own && !TrafosAux::hasNoFreshTyVars(*own) && TrafosAux::hasNoFreshTyVars(context)) {
    trace([&] {
      return "##** translateExp: fixing type annotation for constructor '" + printed(env, e) + "' from " +
             showTy(*own) + " to " + showTy(context);
    });
    return translateExp(env, context, mkExp(ConstrE{c.constr, c.args}, setAType(e->annots, context)));
  }
  // fix_type_ann keeps the variant and leaves a type on its result, which is what std::get and the
  // dereference of getAType below rely on.
  ExpP q = fix_type_ann(env, context, e);
  const auto& repaired = std::get<ConstrE>(q->v);
  TypeP tq = TrafosAux::redTy(*getAType(q));
  trace([&] {
    return ".. ConstrE " + quotedPos(q) + ": constructor '" + repaired.constr + "' applied in context " +
           showTy(context) + "; retyping to " + showTy(tq) + "; expression " + ShowAnnot::ashow(q);
  });
  if (repaired.args.size() != c.args.size())
    orvo::fatal("PANIC: translateExp: ConstrE '" + printed(env, e) +
                "'; after fixing type annotations the argument list has changed to '" + printed(env, q) + "'");
  std::vector<TypeP> tys = getConstructorTypes(env, repaired.constr, tq);
  // The loop below indexes the arguments by tys. A constructor its type does not list has no
  // argument types, so with one argument it stops here as 1 against 0, while without arguments it
  // passes.
  if (tys.size() != repaired.args.size())
    orvo::fatal("PANIC " + quotedPos(q) + ": translateExp: ConstrE '" + repaired.constr + "' has " +
                std::to_string(repaired.args.size()) + " arguments but its constructor takes " +
                std::to_string(tys.size()));
  if (!tys.empty()) trace([&] { return "&&&& translateExp: ConstrE: going into args of ConstrE '" + printed(env, q); });
  Exps args;
  // Each argument is repaired at its field type before it is translated, so translateExp meets a
  // node that has a type even if the argument came without one.
  for (size_t i = 0; i < tys.size(); ++i) args.push_back(translateExp(env, tys[i], fix_type_ann(env, tys[i], repaired.args[i])));
  return mkExp(ConstrE{repaired.constr, std::move(args)}, setAType(q->annots, tq));
}

}  // namespace Trafos::Clauses
