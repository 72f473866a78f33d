/*
 * Translates applications, above all those of list and vector builtins, which become calls of
 * functions generated for the types at hand. application picks the route by the function's name.
 * Both builtin routes take the new name from builtinCallName and the arguments from reducedArgs,
 * so an argument without a type annotation stops the run. Constructor names go back to
 * translateExp as constructor expressions, and other calls with arguments are left to the caller.
 */
#include <iostream>

#include "normal_form/node_texts.h"
#include "printer/builtin_fct_names.h"
#include "printer/builtin_names.h"
#include "printer/fun_types.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "translation/translate.h"
#include "translation/translate_clauses.h"

namespace Trafos::Clauses {

using namespace AbsSyn;
using TrafosAux::showTy;

namespace {

std::string inContext(const std::string& f, const TypeP& t) {
  return "builtin '" + f + "' applied in a context of type '" + showTy(t) + "' (should be List or Vector)";
}

// f' args' a, traced with the arrow text before f'.
ExpP specialised(const TEnv& env, const TypeP& context, const ExpP& e, const ApE& ap, const TypeP& t,
                 const char* arrow) {
  // The name is worked out from the arguments as they came; builtinCallName reduces their types
  // itself.
  std::string name = builtinCallName(env, context, e, ap.name, ap.args);
  ExpP call = mkExp(ApE{name, reducedArgs(env, ap.args)}, e->annots);
  return orvo::debugTrace(
      [&] { return ".. translateExp: builtin '" + ap.name + "' applied in context " + showTy(t) + arrow + name; },
      call);
}

// The type of the first argument alone decides whether this is a list or a vector call; the other
// arguments only take part in the name.
ExpP listBuiltin(const TEnv& env, const TypeP& context, const ExpP& e, const ApE& ap) {
  if (ap.args.empty())
    orvo::fatal("PANIC " + quotedPos(e) + ": translateExp: builtin fct '" + orvo::showString(ap.name) +
                "' found with no arguments in expr " + printed(env, e));
  std::optional<TypeP> t = getAType(ap.args[0]);
  if (!t)
    orvo::fatal("PANIC " + quotedPos(e) + ": translateExp: 'length' applied to " + printed(env, ap.args[0]) +
                " which has no type-annotation");
  const TypeDefs::Tcon* c = TypeDefs::asTcon(*t);
  if (!c) orvo::fatal("PANIC " + quotedPos(e) + ": " + inContext(ap.name, *t));
  if (c->tag.kind == TypeDefs::TagKind::Tvector) {
    // The call is translated again below with reduced types. If reduction left the type as it was,
    // that second round would arrive here once more and never end, so it stops instead.
    if (TrafosAux::redTy(*t) == *t) orvo::fatal("PANIC " + quotedPos(e) + ": " + inContext(ap.name, *t));
    Exps args;
    // Every argument and then the call itself get reduced annotations, so that the second round
    // sees a generated data type and not the plain vector.
    for (const ExpP& a : ap.args) args.push_back(TrafosAux::redTyOpt(a));
    return translateExp(env, context, TrafosAux::redTyOpt(mkExp(ApE{ap.name, std::move(args)}, e->annots)));
  }
  // From here on only data types are accepted, and the beginning of their name tells lists from
  // vectors and strings.
  if (c->tag.kind != TypeDefs::TagKind::Tdata) orvo::fatal("PANIC " + quotedPos(e) + ": " + inContext(ap.name, *t));
  const std::string& n = c->tag.name;
  // This branch and the next build the same call; they differ only in the arrow text of the trace.
  if (n.starts_with("?list") || n.starts_with("list")) return specialised(env, context, e, ap, *t, " --> '");
  if (n.starts_with("?vector") || n.starts_with("string")) return specialised(env, context, e, ap, *t, " --> ");
  orvo::fatal("PANIC " + quotedPos(e) + ": translateExp: " + inContext(ap.name, *t));
}

// The result type is that of the generated function's entry, or the
// call's own context type when the environment has none.
ExpP vectorBuiltin(const TEnv& env, const TypeP& context, const ExpP& e, const ApE& ap) {
  std::string name = builtinCallName(env, context, e, ap.name, ap.args);
  ExpP call = mkExp(ApE{name, reducedArgs(env, ap.args)}, e->annots);
  // The lookup uses the generated name, not the builtin's own.
  const Typing::TypeScheme* entry = env.find(name);
  TypeP type = entry ? entry->type : context;
  TypeP result = entry ? TrafosAux::resType(entry->type) : context;
  orvo::debugTrace(
      [&] {
        return ".. translateExp: builtin vector function  '" + ap.name + "' applied in context " + showTy(context) +
               " --> '" + name;
      },
      0);
  orvo::debugTrace(
      [&] {
        return ".. translateExp: builtin vector function  '" + ap.name + "':\n  " + ShowAnnot::ashow(call) + " :: " +
               showTy(type);
      },
      0);
  // Here the annotation is replaced by the result type, while specialised leaves the call with the
  // one it had.
  return setAType(call, result);
}

}  // namespace

// Builds the name from the reduced argument types and the reduced result type, so one builtin gets
// different names for different uses.
std::string builtinCallName(const TEnv& env, const TypeP& context, const ExpP& call, const std::string& f,
                            const Exps& args) {
  std::vector<TypeP> tys;
  for (const ExpP& a : args) {
    std::optional<TypeP> t = getAType(a);
    if (!t)
      orvo::fatal("PANIC " + quotedPos(call) + ": translateExp: builtin '" + f +
                  "' applied to an argument without type-annotation: " + printed(env, a));
    tys.push_back(TrafosAux::redTy(*t));
  }
  std::optional<TypeP> own = getAType(call);
  // The call's own annotation goes before the context, which serves only when there is none.
  return TrafosAux::builtinFctName(f, tys, TrafosAux::redTy(own ? *own : context), TrafosAux::NameMode::Warn);
}

Exps reducedArgs(const TEnv& env, const Exps& args) {
  Exps out;
  out.reserve(args.size());
  // The types are reduced first; redDTExp then works on the reduced argument and turns a constant
  // into a call with the empty tuple.
  for (const ExpP& a : args) out.push_back(redDTExp(env, TrafosAux::redTyOpt(a)));
  return out;
}

std::optional<ExpP> application(const TEnv& env, const TypeP& context, const ExpP& e, const ApE& ap) {
  // The builtins come first, so a list builtin without arguments stops in listBuiltin and does not
  // reach the milder warning below.
  if (TrafosAux::isListBuiltin(ap.name)) return listBuiltin(env, context, e, ap);
  if (TrafosAux::isVectorBuiltin(ap.name)) return vectorBuiltin(env, context, e, ap);
  if (startsUpper(ap.name)) return translateExp(env, context, mkExp(ConstrE{ap.name, ap.args}, e->annots));
  // An ordinary function call with arguments is not handled here, and the empty result says so.
  if (!ap.args.empty()) return std::nullopt;
  std::cerr << "-- sort-of-PANIC at " << quotedPos(e)
            << ": translateExp: found ApE with empty argument list; this should be an IdE instead! '"
            << printed(env, e) << "'\n";
  return e;
}

}  // namespace Trafos::Clauses
