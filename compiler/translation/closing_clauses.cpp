/*
 * Turns tuple and vector expressions that stand in a data-type context into constructor
 * applications, and ends the translation for expressions that need no further change.
 * tupleOrVector goes by the context first: without a data type there it gives nothing, so the
 * caller can go on, but a data type of the wrong family for the expression stops. closing hands
 * consume, no-match and wildcard nodes to translateWirePat and gives any other expression back as
 * it came.
 */
#include "normal_form/con_names.h"
#include "normal_form/node_texts.h"
#include "printer/red_ty.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "translation/translate.h"
#include "translation/translate_clauses.h"
#include "translation/vec2constr.h"

namespace Trafos::Clauses {

using namespace AbsSyn;

namespace {

[[noreturn]] void unexpectedType(const TEnv& env, const TypeP& context, const ExpP& e) {
  orvo::fatal("PANIC " + quotedPos(e) + ": unexpected type " + TrafosAux::showTyOpt(Typing::TypeScheme{{}, context}) +
              " for expression " + printed(env, e));
}

// The same reduced types name the constructor and serve as contexts of the components, so name and
// arguments agree: a pair at argument types A and B becomes mkConName("?T", {redTy A, redTy B})
// applied to two arguments.
ExpP tupleConstr(const TEnv& env, const TypeP& context, const ExpP& e, const Exps& components,
                 const std::vector<TypeP>& targs) {
  // The loop runs over targs and indexes components with it, so unequal lengths have to stop
  // before it.
  if (components.size() != targs.size()) unexpectedType(env, context, e);
  std::vector<TypeP> reduced;
  Exps args;
  for (size_t i = 0; i < targs.size(); ++i) {
    reduced.push_back(TrafosAux::redTy(targs[i]));
    args.push_back(translateExp(env, reduced.back(), components[i]));
  }
  std::string name = mkConName("?T", reduced);
  return orvo::debugTrace(
      [&] {
        return ".. TupleE: Tuple of type '" + TrafosAux::showTy(context) + " is unwrapped into constr appl: " + name;
      },
      mkExp(ConstrE{name, std::move(args)}, setAType(e->annots, TrafosAux::redTy(context))));
}

}  // namespace

std::optional<ExpP> tupleOrVector(const TEnv& env, const TypeP& context, const ExpP& e) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(context);
  if (!c || c->tag.kind != TypeDefs::TagKind::Tdata) return std::nullopt;
  if (const auto* t = as<TupleE>(e)) {
    if (!c->tag.name.starts_with("?tuple")) unexpectedType(env, context, e);
    return tupleConstr(env, context, e, t->components, c->args);
  }
  if (const auto* v = as<VectorE>(e)) {
    if (!c->tag.name.starts_with("?vector")) unexpectedType(env, context, e);
    return vec2constr(env, context, v->elements);
  }
  return std::nullopt;
}

ExpP closing(const TEnv& env, const TypeP& context, const ExpP& e) {
  if (is<ConsumeE, NoMatchE, WildE>(e)) return translateWirePat(context, e);
  return orvo::debugTrace([&] { return "____ translateExp: unchanged " + printed(env, e); }, e);
}

}  // namespace Trafos::Clauses
