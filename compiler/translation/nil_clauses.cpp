/*
 * Replaces an empty list or vector constant by the constructor that its context type calls for.
 * Both entry points choose between nil and emptyVector by the context and not by the annotation on
 * the expression. They differ in what happens otherwise: nilApplication has to succeed and stops
 * on an unfit context, while nilConstructor gives nothing, so that the caller can go on.
 */
#include "normal_form/con_names.h"
#include "normal_form/node_texts.h"
#include "printer/red_ty.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "translation/translate.h"
#include "translation/translate_clauses.h"
#include "translation/vec2constr.h"

namespace Trafos::Clauses {

using namespace AbsSyn;

namespace {

// Null for a context that is no data type, so callers test for a constructor type and for its kind
// in one step.
const TypeDefs::Tcon* dataContext(const TypeP& context) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(context);
  return c && c->tag.kind == TypeDefs::TagKind::Tdata ? c : nullptr;
}

std::string typeAnnotText(const ExpP& e) {
  std::optional<TypeP> t = getAType(e);
  return t ? "Just " + TypeDefs::tyText(*t) : "Nothing";
}

// For a list over A the name is mkConName("?N", {redTy A}), with no arguments. The annotation of e
// is kept as it is and otherwise appears only in the trace.
ExpP nil(const TypeP& context, const TypeDefs::Tcon& c, const ExpP& e) {
  std::string name = mkConName("?N", TrafosAux::redTys(c.args));
  return orvo::debugTrace(
      [&] {
        return ".. ConstrE: 'Nil' (with type-ann" + typeAnnotText(e) + ")  found in context " +
               TrafosAux::showTy(context) + " ==> " + name;
      },
      mkExp(ConstrE{name, {}}, e->annots));
}

ExpP emptyVector(const TEnv& env, const TypeP& context, const TypeDefs::Tcon& c) {
  orvo::debugTrace(
      [&] {
        return ".. VectorE: vector constant found in context " + TrafosAux::showTy(context) + " ==> " +
               mkConName("VEC", TrafosAux::redTys(c.args));
      },
      0);
  // The name built above is for the trace alone; the result is whatever vec2constr gives for no
  // elements at this context.
  return vec2constr(env, context, {});
}

}  // namespace

// The form of e is not looked at, so the caller must already know it for an empty constant.
ExpP nilApplication(const TEnv& env, const TypeP& context, const ExpP& e) {
  if (const TypeDefs::Tcon* c = dataContext(context)) {
    if (TypeDefs::isListTy(context)) return nil(context, *c, e);
    if (c->tag.name.starts_with("?vector")) return emptyVector(env, context, *c);
  }
  orvo::fatal("PANIC: translateExp: illegal type " + TrafosAux::showTy(context) + " of ApE expression '" +
              printed(env, e) + "'");
}

std::optional<ExpP> nilConstructor(const TEnv& env, const TypeP& context, const ExpP& e) {
  const TypeDefs::Tcon* c = dataContext(context);
  const auto* k = as<ConstrE>(e);
  // The null test on k comes before its use. Only "[]" without arguments is taken; any other
  // constructor goes back to the caller.
  if (!c || !k || k->constr != "[]" || !k->args.empty()) return std::nullopt;
  if (c->tag.name.starts_with("?list")) return nil(context, *c, e);
  if (c->tag.name.starts_with("?vector")) return emptyVector(env, context, *c);
  return std::nullopt;
}

}  // namespace Trafos::Clauses
