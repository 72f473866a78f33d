/*
 * Translates applications of ':' into the constructor named for the list or vector type at hand.
 * cons goes by the type annotated on the application: a type not yet reduced is reduced and the
 * expression sent through translateExp again, while a "?list" or "?vector" type ends in a
 * constructor application. consRepair takes an application of two identifiers that has no
 * annotation, types it from the context and sends it the same way.
 */
#include "normal_form/con_names.h"
#include "normal_form/node_texts.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "translation/translate.h"
#include "translation/translate_clauses.h"

namespace Trafos::Clauses {

using namespace AbsSyn;
using TrafosAux::showTy;

namespace {

// The one argument type of a data-type context.
std::optional<TypeP> onlyArgument(const TypeP& context) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(context);
  // More or fewer than one argument gives nothing, since args[0] is taken as the element type.
  if (!c || c->tag.kind != TypeDefs::TagKind::Tdata || c->args.size() != 1) return std::nullopt;
  return c->args[0];
}

[[noreturn]] void notASequence(const TypeP& t) {
  orvo::fatal("PANIC: builtin constructor 'Cons' applied in a context of type '" + showTy(t) +
              "' (should be List or Vector)");
}

// The element under the list's element type, the rest under the list type.
ExpP listCons(const TEnv& env, const ExpP& e, const Exps& args, const TypeP& t, const TypeDefs::Tcon& c) {
  Exps out;
  for (size_t i = 0; i < args.size(); ++i) {
    // For x : xs at a list type over A, x is translated under A and xs under the list type itself.
    TypeP context = i == 0 ? TypeDefs::baseTy(t) : t;
    out.push_back(redDTExp(env, TrafosAux::redTyOpt(translateExp(env, context, args[i]))));
  }
  ExpP result = TrafosAux::redTyOpt(mkExp(ConstrE{mkConName("?C", TrafosAux::redTys(c.args)), std::move(out)}, e->annots));
  return orvo::debugTrace(
      [&] {
        return ".. translateExp: 'Cons' applied in context " + showTy(TrafosAux::redTy(t)) + " ==> " +
               ShowAnnot::ashow(result);
      },
      result);
}

// In contrast to listCons, the arguments get no context type of their own here: reducedArgs
// receives only the environment and the arguments. The annotations of e are kept as they are.
ExpP vectorCons(const TEnv& env, const ExpP& e, const Exps& args, const TypeP& t, const TypeDefs::Tcon& c) {
  std::string name = mkConName("?V", TrafosAux::redTys(c.args));
  return orvo::debugTrace(
      [&] { return ".. translateExp: 'Cons' applied in context " + showTy(t) + " ==> " + name; },
      mkExp(ConstrE{name, reducedArgs(env, args)}, e->annots));
}

}  // namespace

// Takes an application only if it has no type, both arguments are identifiers and the context is a
// data type with exactly one argument. Anything else gives nothing and stays with the caller.
std::optional<ExpP> consRepair(const TEnv& env, const TypeP& context, const ExpP& e, const ApE& ap) {
  std::optional<TypeP> element = onlyArgument(context);
  if (!element || ap.args.size() != 2 || !is<IdE>(ap.args[0]) || !is<IdE>(ap.args[1]) || getAType(e))
    return std::nullopt;
  // The first identifier takes the element type, the second and the whole application take the
  // context. With a type attached the getAType test above fails, so the same expression is not
  // repaired twice.
  ExpP repaired = mkExp(ApE{":", {setAType(ap.args[0], *element), setAType(ap.args[1], context)}},
                        setAType(e->annots, context));
  orvo::debugTrace(
      [&] {
        return "-- WARNING " + quotedPos(ap.args[0]) + ": no type-annotation attached to 'Cons'; using explicit type '" +
               showTy(context) + "' instead (hint: this is BAD)";
      },
      0);
  return translateExp(env, context, repaired);
}

ExpP cons(const TEnv& env, const TypeP& context, const ExpP& e, const ApE& ap) {
  std::optional<TypeP> t = getAType(e);
  orvo::debugTrace(
      [&] {
        return "%%%% translateExp: ApE of ':' of type " + (t ? "Just " + TypeDefs::tyText(*t) : std::string("Nothing"));
      },
      0);
  if (!t) orvo::fatal("PANIC " + quotedPos(e) + ": unknown type for expression '" + ShowAnnot::ashow(e) + "'");
  const TypeDefs::Tcon* c = TypeDefs::asTcon(*t);
  if (!c) notASequence(*t);
  if (c->tag.kind == TypeDefs::TagKind::Tvector) {
    TypeP reduced = TrafosAux::redTy(*t);
    // A type that reduction leaves equal would send the same expression through translateExp
    // without end, so it stops here. The "list" branch below has the same guard for the same
    // reason.
    if (reduced == *t) notASequence(*t);
    return translateExp(env, context, setAType(e, reduced));
  }
  if (c->tag.kind != TypeDefs::TagKind::Tdata) notASequence(*t);
  const std::string& name = c->tag.name;
  // This prefix and the two below exclude each other: a name starting with "?list" does not start
  // with "list". Names without the question mark are reduced first, those with it are built
  // directly.
  if (name.starts_with("list")) {
    orvo::debugTrace(
        [&] { return "-- translateExp: found and un-reduced type " + showTy(*t) + " should never happen"; }, 0);
    TypeP reduced = TrafosAux::redTy(*t);
    if (reduced == *t) notASequence(*t);
    return translateExp(env, TrafosAux::redTy(context), setAType(e, reduced));
  }
  if (name.starts_with("?list")) return listCons(env, e, ap.args, *t, *c);
  if (name.starts_with("?vector")) return vectorCons(env, e, ap.args, *t, *c);
  notASequence(*t);
}

}  // namespace Trafos::Clauses
