/*
 * Fills in missing or unresolved type annotations from the top down. fix_type_ann chooses the
 * node's own type if it has no fresh type variables and the context otherwise; the helper for the
 * variant splits that type into component types and recurses through repaired. The descent goes
 * through tuples, vectors and constructor applications typed from the context, and ends at any
 * other node. A type that does not fit a tuple or constructor stops.
 */
#include "translation/fix_type_ann.h"

#include <string>
#include <vector>

#include "normal_form/node_texts.h"
#include "printer/fixed_types.h"
#include "printer/generated_types.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "translation/constructor_types.h"

namespace Trafos {

using namespace AbsSyn;
using ShowAnnot::ashow;
using TrafosAux::showTy;
using TypeDefs::TypeP;

namespace {

void traceUnchanged(const ExpP& e) {
  orvo::debugTrace(
      [&] { return "##** fix_type_ann: unchanged exp '" + ashow(e) + "' kind: " + std::to_string(fromEnum(e)); }, 0);
}

// "##** WARNING <pos>: <what> '<printed e>'; using <how> type '<t>'<tail>".
void traceWarning(const Typing::TEnv& env, const ExpP& e, const std::string& what, const char* how,
                  const TypeP& t, const char* tail = "") {
  orvo::debugTrace(
      [&] {
        return "##** WARNING " + quotedPos(e) + ": " + what + " '" + printed(env, e) + "'; using " + how + " type '" +
               showTy(t) + "'" + tail;
      },
      0);
}

std::string noAnnotation(const char* kind) { return std::string("no type-annotation attached to ") + kind; }

// Element i of xs is repaired at tys[i], so tys must be at least as long as xs. The callers check
// the lengths first or build tys to fit.
Exps repaired(const Typing::TEnv& env, const std::vector<TypeP>& tys, const Exps& xs) {
  Exps out;
  out.reserve(xs.size());
  for (size_t i = 0; i < xs.size(); ++i) out.push_back(fix_type_ann(env, tys[i], xs[i]));
  return out;
}

// The component types of a tuple that needs repair: those of a tuple type.
std::vector<TypeP> tupleTypeArgs(const ExpP& e, const TypeP& t) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  // Both forms of a tuple type are taken, the plain Ttuple and the data type named "?tuple" that
  // stands for it, so the context may be reduced or not.
  if (c && (c->tag.kind == TypeDefs::TagKind::Ttuple ||
            (c->tag.kind == TypeDefs::TagKind::Tdata && c->tag.name.starts_with("?tuple"))))
    return c->args;
  orvo::fatal("PANIC " + quotedPos(e) + ": fix_type_ann: illegal type " + showTy(t) + " for TupleE " + ashow(e));
}

ExpP tupleWith(const Typing::TEnv& env, const ExpP& e, const Exps& components, const std::vector<TypeP>& tys,
               const TypeP& t) {
  // Two component types against three components stop here, before repaired would read past the
  // end of tys.
  if (tys.size() != components.size())
    orvo::fatal("PANIC " + quotedPos(e) + ": fix_type_ann: mis-matching numbers of components in TupleE " + ashow(e) +
                " for type " + showTy(t));
  return mkExp(TupleE{repaired(env, tys, components)}, setAType(e->annots, t));
}

// With a usable type of its own the tuple ignores the context entirely; the components are typed
// from that type. Otherwise the context must itself be a tuple type.
ExpP tuple(const Typing::TEnv& env, const TypeP& context, const ExpP& e, const Exps& components,
           const std::optional<TypeP>& usable) {
  if (usable) {
    traceWarning(env, e, "attaching type annotations to components of TupleE", "attached", *usable);
    return tupleWith(env, e, components, TrafosAux::tupleComponentTys(*usable), *usable);
  }
  std::vector<TypeP> tys = tupleTypeArgs(e, context);
  traceWarning(env, e, noAnnotation("TupleE"), "explicit", context,
               " instead; and this should be a ConstrE NOT a TupleE!!!!!!!!!!!!!!!!!!!!");
  return tupleWith(env, e, components, tys, context);
}

ExpP vector(const Typing::TEnv& env, const TypeP& context, const ExpP& e, const Exps& elements,
            const std::optional<TypeP>& usable) {
  TypeP v = usable ? *usable : context;
  // All elements share one type, which is repeated once for each element below: three elements get
  // three copies. The lengths therefore always agree, and an empty vector only receives its
  // annotation.
  TypeP element = TypeDefs::baseTy(v);
  if (usable)
    traceWarning(env, e, "attaching type annotations to components of VectorE", "attached", v);
  else
    traceWarning(env, e, noAnnotation("VectorE"), "explicit", v, " instead");
  return mkExp(VectorE{repaired(env, std::vector<TypeP>(elements.size(), element), elements)},
               setAType(e->annots, v));
}

// Reached only without a usable type, so the field types come from the constructor's environment
// entry at the context type. A constructor unknown to that type yields no field types and stops if
// it has arguments.
ExpP constructor(const Typing::TEnv& env, const TypeP& context, const ExpP& e, const ConstrE& c) {
  std::vector<TypeP> tys = getConstructorTypes(env, c.constr, context);
  traceWarning(env, e, noAnnotation("ConstrE"), "explicit", context);
  if (tys.size() != c.args.size())
    orvo::fatal("PANIC " + quotedPos(e) +
                ": fix_type_ann: after getConstructorTypes: mis-matching numbers of arguments to constructor '" +
                orvo::showString(c.constr) + "'\n ConstrE is: " + printed(env, e) +
                "\n TEnv says:  " + orvo::showString(c.constr) + joinedTypes(tys, " ", showTy));
  return mkExp(ConstrE{c.constr, repaired(env, tys, c.args)}, setAType(e->annots, context));
}

// The word goes into the warning text only and has no part in the repair.
const char* kindWord(const ExpP& e) {
  if (is<ApE>(e)) return "ApE";
  if (is<IdE>(e)) return "IdE";
  if (is<ApETC>(e)) return "ApETC";
  return "expression";
}

}  // namespace

ExpP fix_type_ann(const Typing::TEnv& env, const TypeP& context, const ExpP& e) {
  std::optional<TypeP> own = getAType(e);
  // A type that still has fresh type variables counts as no type at all and is overwritten by the
  // context.
  std::optional<TypeP> usable = own && TrafosAux::hasNoFreshTyVars(*own) ? own : std::nullopt;
  // Tuples and vectors are tried before the early return for typed nodes, because a typed whole
  // may still have untyped components.
  if (const auto* t = as<TupleE>(e)) return tuple(env, context, e, t->components, usable);
  if (const auto* v = as<VectorE>(e)) return vector(env, context, e, v->elements, usable);
  // A constructor application with a resolved type returns here with its arguments untouched,
  // typed or not. A caller that needs the arguments typed has to go on below it itself, as the
  // pattern code does.
  if (usable) {
    traceUnchanged(e);
    return e;
  }
  if (const auto* c = as<ConstrE>(e)) return constructor(env, context, e, *c);
  traceWarning(env, e, noAnnotation(kindWord(e)), "explicit", context, " instead");
  // Only the node itself gets the type; the arguments of a function application are left as they
  // were.
  return setAType(e, context);
}

}  // namespace Trafos
