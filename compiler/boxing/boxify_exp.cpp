// Boxing of expressions: one dispatch over the variants in the order of
// the rules (applications, the simple and conditional forms, lets, the
// remaining unchanged forms, tuples, then the last group), each rule a
// function of its own below.
#include <unordered_set>

#include "boxing/box_forms.h"
#include "boxing/boxify.h"
#include "normal_form/con_names.h"
#include "normal_form/node_texts.h"
#include "normal_form/primitive_calls.h"
#include "printer/builtin_names.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/special_entries.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/free_vars.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/bundle_types.h"
#include "trafo_state/generated_unions.h"
#include "trafo_state/wire_forms.h"
#include "translation/let_bindings.h"
#include "translation/pattern_at.h"
#include "translation/translate.h"

namespace Trafos {

using namespace AbsSyn;
using Forced = std::optional<TypeDefs::TypeP>;
using TrafosAux::showTy;
using TypeDefs::TypeP;
using Typing::TEnv;

namespace {

// Bridges two conventions: the bundle_up functions return their requests in a pair, while boxing
// appends them to the caller's list.
ExpP taken(const TraMonad::Lifted& lifted, LiftRequests& out) {
  out.insert(out.end(), lifted.second.begin(), lifted.second.end());
  return lifted.first;
}

// The expression translated at its own type.
ExpP translated(const TEnv& env, const ExpP& e) {
  // The type serves as the target of the translation, so an untyped expression stops here. It is
  // passed as annotated, without being reduced first.
  std::optional<TypeP> t = getAType(e);
  if (!t) shapeError(env, e, "translate", "a typed expression");
  return translateExp(env, *t, e);
}

// Generated constructors have a question mark before the capital, so both Cons and ?Cons count,
// while ?f does not. The length test keeps a lone question mark from being looked at past its end.
bool isConstrName(const std::string& n) { return startsUpper(n) || (n.size() > 1 && n[0] == '?' && startsUpper(n.substr(1))); }

// ---------------------------------------------------------------- applications

void checkApplication(const TEnv& env, const ExpP& e, const std::string& f, const char* variant) {
  // Kept in a lambda so that the expression is printed just when one of the checks fails.
  auto printedE = [&] { return printed(env, e) + "'"; };
  if (!getAType(e))
    orvo::fatal("PANIC at " + quotedPos(e) + ": unknown type of function " + f + " in application expr '" + printedE());
  if (startsUpper(f))
    orvo::fatal("PANIC at " + quotedPos(e) + ": found " + variant + ", instead of ContrE, in constructor application'" +
                printedE());
}

// An application without arguments stands for its function's name. The
// empty list is written so (the parser's Nil), so it is no fault and is
// boxed as its translation without the warning.
ExpP withoutArguments(const TEnv& env, const Forced& forced, const ExpP& e, const ApE& ap, LiftRequests& out) {
  if (!TrafosAux::isNilName(ap.name))
    orvo::alwaysTrace("-- sort-of-PANIC at " + quotedPos(e) +
                      ": boxify: found ApE with empty argument list; this should be an IdE instead! '" +
                      printed(env, e) + "'");
  ExpP e2 = translated(env, e);
  if (const auto* call = as<ApE>(e2)) {
    // The name is taken out of the application and boxed as a constructor or a variable. Giving an
    // application without arguments back to boxifyExp would lead straight here again, without end.
    ExpP name =
        isConstrName(call->name) ? mkExp(ConstrE{call->name, {}}, e2->annots) : mkExp(IdE{call->name}, e2->annots);
    return boxifyExp(env, forced, name, out);
  }
  std::optional<TypeP> t2 = getAType(e2);
  // If the translation has a type, that type is reduced before boxing goes on; an untyped result
  // is passed on as it is.
  return boxifyExp(env, forced, t2 ? setAType(e2, TrafosAux::redTy(*t2)) : e2, out);
}

// Separates the forced types that need a value in lifted form from the rest. For other forced
// types a call keeps its name and is translated in the ordinary way.
bool liftsTo(const TypeP& t) { return TraMonad::isBundleTy(t) || TraMonad::isWireTy(t); }

// The environment marks each name a let binds inside the function or box
// under a key no program name has, so that a call of it is told from a
// call of a top-level function or generated builtin.
std::string letBoundKey(const std::string& name) { return "LET " + name; }

TEnv withLetBindings(const TEnv& env, const Decls& ds) {
  TEnv out = addLetBind(env, ds);
  // The type stored under the key has no meaning: liftedInPlace just asks whether the key is
  // present. The space in the key keeps it apart from identifiers.
  for (const DeclP& d : ds) out = out.insert(letBoundKey(nameofD(d)), Typing::TypeScheme{{}, TypeDefs::boolTy()});
  return out;
}

// A pattern variable named like a top-level function hides it.
TEnv withPatternVariables(const TEnv& env, const ExpP& p) {
  // With the entry gone, looking up the name fails, and liftedInPlace then treats a call of it as
  // a call of a local function value. The caller's environment is not changed, so the hiding ends
  // with the branch.
  TEnv out = env;
  for (const std::string& x : freeVars(p))
    if (TrafosAux::isGlobalInTE(x, out)) out = out.erase(x);
  return out;
}

// A call whose value is lifted where it is made: a primitive, a foreign
// import and a function value bound inside the function or box (a
// parameter or pattern variable, which the environment does not hold, or
// a value a let binds) have no definition a lifted copy could be made of.
// Every top-level function, the generated builtins among them, is lifted.
bool liftedInPlace(const TEnv& env, const std::string& f, const AbsSyn::Exps& args) {
  return isPrimitiveCall(f, args) || TrafosAux::isForeignInTE(f, env) || !env.find(f) || env.find(letBoundKey(f));
}

ExpP application(const TEnv& env, const Forced& forced, const ExpP& e, const ApE& ap, LiftRequests& out) {
  checkApplication(env, e, ap.name, "ApE");
  if (ap.args.empty()) return withoutArguments(env, forced, e, ap, out);
  // No forced type means no one needs the value in another form, so the call is translated and no
  // request is made.
  if (!forced) return translated(env, e);
  const TypeP& t = *forced;
  const bool op = liftedInPlace(env, ap.name, ap.args);
  // The call itself stays as it is, and its result is wrapped into the bundle or wire. No lifted
  // copy of the function is asked for.
  if (op && liftsTo(t)) return taken(TraMonad::bundle_up_generic(env, t, translated(env, e)), out);
  if (liftsTo(t)) {
    // The translation is made for the name alone, which may differ from the written one. If it
    // comes out as g, a call forced to a bundle type records the request (g, bundle type) and
    // becomes g_LIFTED over the arguments as written. The request and the new name must come from
    // the same g, or the call would refer to a copy that was not asked for.
    ExpP e2 = translated(env, e);
    const auto* call = as<ApE>(e2);
    if (!call) shapeError(env, e2, "lifted application", "an application");
    out.emplace_back(call->name, t);
    return mkExp(ApE{call->name + "_LIFTED", ap.args}, e->annots);
  }
  // The forced type is neither a bundle nor a wire, so the call keeps its name. The request is
  // still recorded, under the name as written.
  out.emplace_back(ap.name, t);
  return translated(env, e);
}

ExpP tailCall(const TEnv& env, const Forced& forced, const ExpP& e, const ApETC& ap, LiftRequests& out) {
  checkApplication(env, e, *ap.name, "ApETC");
  if (!forced) return translated(env, e);
  const TypeP& t = *forced;
  const bool op = liftedInPlace(env, *ap.name, ap.args);
  if (op && liftsTo(t)) return taken(TraMonad::bundle_up_generic(env, t, translated(env, e)), out);
  // Unlike in application, the request carries the name as written, for lifted and ordinary forced
  // types alike. The suffix is therefore added to that same name, and the renamed call is
  // translated afterwards.
  out.emplace_back(*ap.name, t);
  if (liftsTo(t)) return translated(env, mkExp(ApETC{*ap.name + "_LIFTED", ap.third, ap.fourth, ap.args}, e->annots));
  return translated(env, e);
}

// ---------------------------------------------------------------- simple, conditional and case forms

ExpP coercion(const TEnv& env, const Forced& forced, const ExpP& e, LiftRequests& out) {
  ExpP reduced = redDTExp(env, e);
  // Reduction has to remove the coercion. One that remained would be sent back to this function by
  // boxifyExp, over and over.
  if (is<CoerceE>(reduced)) orvo::fatal("PANIC at " + quotedPos(e) + ": boxify: not translated: " + printed(env, reduced));
  return boxifyExp(env, forced, reduced, out);
}

ExpP noMatch(const TEnv& env, const Forced& forced, const ExpP& e, LiftRequests& out) {
  orvo::debugTrace(
      [&] {
        std::optional<TypeP> t = getAType(e);
        return "~~~~ boxifying NoMatchE of type " + (t ? showTy(*t) : "") + " and forced type " +
               (forced ? showTy(*forced) : "");
      },
      0);
  return taken(TraMonad::bundle_up_expression(env, forced, e), out);
}

ExpP conditional(const TEnv& env, const Forced& forced, const ExpP& e, const IfE& c, LiftRequests& out) {
  const auto* cond = as<IdE>(c.cond);
  if (!cond) orvo::fatal("PANIC: not in letnf" + ShowAnnot::ashow(e));
  // A condition that the environment does not know, such as a parameter, is entered as a boolean
  // for the two branches. A known name keeps its entry.
  const TEnv env2 = env.find(cond->name) ? env : env.insert(cond->name, Typing::TypeScheme{{}, TypeDefs::boolTy()});
  // Both branches are boxed at the same forced type, so the conditional gives one form whichever
  // is taken. The then branch goes first, so its requests precede those of the else branch. The
  // condition stays a plain variable and is not boxed.
  ExpP th = traceBoxifying(env2, forced, translated(env2, c.then_), out);
  ExpP el = traceBoxifying(env2, forced, translated(env2, c.else_), out);
  return mkExp(IfE{c.cond, th, el}, e->annots);
}

ExpP caseOf(const TEnv& env, const Forced& forced, const ExpP& e, const CaseE& c, LiftRequests& out) {
  if (!getAType(e)) orvo::fatal("PANIC " + quotedPos(e) + ": no type-annotation in '" + printed(env, e));
  // The scrutinee's type, not that of the case, drives the translation of the patterns, so it has
  // to be present before the rules are visited.
  const std::optional<TypeP> t = getAType(c.scrutinee);
  if (!t)
    orvo::fatal("PANIC: boxify: unknown type of IdE " + printed(env, c.scrutinee) + " in head of CaseE '" +
                printed(env, e) + "'; anns: " + showAnnots(c.scrutinee->annots) + " ");
  Matches alts;
  alts.reserve(c.rules.size());
  for (const auto& rule : c.rules) {
    const ExpP& p = rule.first;
    const ExpP& r = rule.second;
    // The pattern is translated in the environment outside the rule. The original pattern p is
    // still needed below, where it supplies the variables that hide functions and the as-name to
    // bind to the scrutinee.
    ExpP p2 = translatePatAt(env, *t, p);
    orvo::debugTrace(
        [&] {
          return ".. PATT '" + printed(env, p) + "' (kind " + std::to_string(fromEnum(p)) + ") ---> '" +
                 printed(env, p2) + "'(kind " + std::to_string(fromEnum(p2)) + ") ";
        },
        0);
    orvo::debugTrace(
        [&] {
          return ".. RHS  '" + printed(env, r) + "' of type " + showTy(TrafosAux::redTy(*t)) +
                 (forced ? " forced type " + showTy(*forced) : "");
        },
        0);
    alts.emplace_back(p2, traceBoxifying(withPatternVariables(env, p), forced, withAsBinding(p, c.scrutinee, r), out));
  }
  return mkExp(CaseE{c.scrutinee, std::move(alts)}, c.scrutinee->annots);
}

// ---------------------------------------------------------------- lets

template <class L>
const char* letTrace() {
  return std::is_same_v<L, LetE> ? ".. boxifying through LetE ..." : ".. boxifying through GLetE ...";
}

// The bindings boxing served stay, the others are reduced in the let's own
// environment.
template <class L>
ExpP rebuiltLet(const TEnv& env2, const ExpP& e, const BoxedBindings& boxed, const ExpP& body) {
  // Names served in the last iteration of boxify_bdgs are not in this list, so their declarations
  // go through redDTDecl in their boxed form. Names served earlier are taken over untouched.
  const std::unordered_set<std::string> served(boxed.boxified.begin(), boxed.boxified.end());
  Decls decls;
  decls.reserve(boxed.decls.size());
  for (const DeclP& b : boxed.decls) decls.push_back(served.count(nameofD(b)) ? b : redDTDecl(env2, b));
  return mkExp(L{std::move(decls), body}, e->annots);
}

template <class L>
ExpP let(const TEnv& env, const Forced& forced, const ExpP& e, const L& l, LiftRequests& out) {
  orvo::debugTrace([] { return letTrace<L>(); }, 0);
  const TEnv env2 = withLetBindings(env, l.decls);
  // Marks the start of the requests made by the let's body. Those before it come from surrounding
  // code and must not be served by these bindings, even if the names are equal.
  const size_t from = out.size();
  // The body is boxed before the bindings, because its requests tell which bindings are needed in
  // boxed form and at which types.
  ExpP body = traceBoxifying(env2, forced, translated(env2, l.body), out);
  // The bindings are boxed under the outer env, since noValueBinding stops on a name that already
  // has a type, as the let's own names may have in env2. Reducing the remaining declarations, in
  // contrast, uses env2.
  return rebuiltLet<L>(env2, e, boxify_bdgs(env, l.decls, out, from, {}), body);
}

// The body of a let that names one of the let's own bindings; null for
// any other body, which is boxed as a body is (a request for a name bound
// further out would be left for no one to serve).
template <class L>
const IdE* boundBody(const L& l) {
  // The pointer returned leads into the let's body node, so it may be used just as long as that
  // let is alive.
  const auto* x = as<IdE>(l.body);
  if (!x) return nullptr;
  for (const DeclP& d : l.decls)
    if (nameofD(d) == x->name) return x;
  return nullptr;
}

// A let whose body names one of its values under a forced type: the
// request for that name is all the bindings are boxed for.
template <class L>
ExpP letOfName(const TEnv& env, const TypeP& t, const ExpP& e, const L& l, const IdE& x, LiftRequests& out) {
  orvo::debugTrace([] { return letTrace<L>(); }, 0);
  const size_t from = out.size();
  // The body is a bare name and stays as it is. Instead of being boxed itself, it becomes the
  // first request, and boxify_bdgs gives the binding behind the name the forced type. For let t =
  // (a, b) in t at a bundle type, t's tuple is bundled and the body is still t.
  out.emplace_back(x.name, t);
  BoxedBindings boxed = boxify_bdgs(env, l.decls, out, from, {});
  return rebuiltLet<L>(addLetBind(env, l.decls), e, boxed, l.body);
}

// ---------------------------------------------------------------- tuples

[[noreturn]] void illegalTupleType(const TEnv& env, const ExpP& e, const TypeP& t) {
  orvo::fatal("PANIC " + quotedPos(e) + ": boxify: TupleE: illegal type " + showTy(t) + " attached to expression " +
              printed(env, e));
}

std::string typesText(const std::vector<TypeP>& ts) { return joinedTypes(ts, ",", showTy); }

// The element types a tuple's own type gives.
std::vector<TypeP> tupleElementTypes(const TEnv& env, const ExpP& e) {
  // Accepts two forms: a plain tuple type, which is reduced first, and generated data whose name
  // starts with ?tuple, whose arguments are the element types already. A missing type, a function
  // type or another constructor stops the run.
  const std::optional<TypeP> t = getAType(e);
  if (!t) orvo::fatal("PANIC: boxify: unknown type for tuple '" + printed(env, e) + "'");
  if (TypeDefs::asTarrow(*t))
    orvo::fatal("PANIC: boxify: type of '" + printed(env, e) +
                "' is a function type (expecting tuple or constructed ty); this must be a BAD THING");
  const TypeDefs::Tcon* c = TypeDefs::asTcon(*t);
  if (!c) illegalTupleType(env, e, *t);
  if (c->tag.kind == TypeDefs::TagKind::Ttuple) {
    // Reduction is expected to turn the tuple into a data type with the element types as
    // arguments. The check guards the reads of reduced->args that follow.
    const TypeP r = TrafosAux::redTy(*t);
    const TypeDefs::Tcon* reduced = TypeDefs::asTcon(r);
    if (!reduced || reduced->tag.kind != TypeDefs::TagKind::Tdata)
      shapeError(e, "TupleE", "a reduced tuple type", showTy(r));
    orvo::debugTrace(
        [&] {
          return "##_^: boxify (TupleE ...) BAD (found unreduced tuple type; being fixed here): Type of elems in expr " +
                 printed(env, e) + " are " + typesText(reduced->args);
        },
        0);
    return reduced->args;
  }
  if (c->tag.kind == TypeDefs::TagKind::Tdata && c->tag.name.starts_with("?tuple")) {
    orvo::debugTrace(
        [&] { return "##_^: boxify (TupleE ...) OK: Type of elems in expr " + printed(env, e) + " are " + typesText(c->args); },
        0);
    return c->args;
  }
  illegalTupleType(env, e, *t);
}

// The variable of a tuple element in let-normal form, with a type that is
// not a numbered type variable.
const std::string& elementName(const TEnv& env, const ExpP& e, const ExpP& x, const TypeP& tx) {
  // An element has to be a variable because it is boxed through a request for its name, and a
  // constant or nested expression has no binding that could answer one.
  const auto* v = as<IdE>(x);
  if (!v)
    orvo::fatal(std::string("PANIC: boxify: tuple not in letnf ") + (is<NoMatchE>(x) ? "(found *) " : "") +
                printed(env, e) + " " + quotedPos(e));
  std::optional<TypeP> t = getAType(x);
  if (!t)
    orvo::debugTrace(
        [&] {
          return "--boxify: variable '" + v->name + "' in tuple '" + printed(env, e) +
                 "' has no type attached to it; using explicit type '" + TypeDefs::tyText(tx) + "' instead";
        },
        0);
  // The variable's own annotation comes first; the type from the tuple is used when there is none.
  // The name is returned by reference into the element node and lasts as long as that node.
  const TypeDefs::Tvar* tv = TypeDefs::asTvar(t ? *t : tx);
  if (tv && std::holds_alternative<TypeDefs::Sym>(tv->name))
    orvo::fatal("PANIC: boxify: found ty-var in tuple '" + printed(env, e) + "'; polymorphic types NOT YET SUPPORTED");
  return v->name;
}

// The tuple as the bundle's constructor over its elements, each element
// variable asked for at the wire type of its bundle component.
ExpP bundle_up_tuple(const TEnv& env, const TypeP& bundle, const ExpP& e, const TupleE& tuple, LiftRequests& out) {
  // The caller must have checked that the type is a bundle, since the result of asTcon is used
  // without a test.
  const std::vector<TypeP>& ts = TypeDefs::asTcon(bundle)->args;
  const std::vector<TypeP> cs = TrafosAux::redTys(ts);
  // The elements are put under the constructor unchanged. They fit their wire types once the
  // bindings of those variables have been boxed, which the requests below ask for.
  ExpP result = mkExp(ConstrE{mkConName("?B", cs), tuple.components}, typedOnly(bundleTyOfList(cs)));
  const std::vector<TypeP> ets = tupleElementTypes(env, e);
  // Indexes three lists at once, so it stops at the shortest. For (a, b) at a bundle of int and
  // bool the requests are a at the wire of int and b at the wire of bool, in that order.
  const size_t k = std::min({tuple.components.size(), ets.size(), ts.size()});
  for (size_t i = 0; i < k; ++i)
    out.emplace_back(elementName(env, e, tuple.components[i], ets[i]), TraMonad::wireTyOver(cs[i], TrafosAux::NameMode::Warn));
  orvo::debugTrace(
      [&] {
        return "##_^ TupleE: tuple" + printed(env, e) + " has been lifted to bundle " + showTy(bundle) + " with body " +
               printed(env, result) + "; length (length ttys)=" + std::to_string(ets.size());
      },
      0);
  return result;
}

// Null when no tuple rule applies.
std::optional<ExpP> tupleRules(const TEnv& env, const Forced& forced, const ExpP& e, const TupleE& tuple,
                               LiftRequests& out) {
  auto unchanged = [&](const char* context) {
    orvo::debugTrace([&] { return std::string("##__ found tuple in ") + context + " (no  change): " + printed(env, e); }, 0);
    return redDTExp(env, e);
  };
  // The tests go from no demand to the strongest. An absent or tuple type just reduces the
  // expression, a wire type wraps the whole tuple as one value, and a bundle type takes it apart
  // into its components. For other forced types the null result leads to lastGroup, which has no
  // tuple rule and stops.
  if (!forced) return unchanged("an untyped context");
  if (TraMonad::isTupleTy(*forced)) return unchanged("a tuple context");
  if (TraMonad::isWireTy(*forced)) return taken(TraMonad::bundle_up_generic(env, *forced, redDTExp(env, e)), out);
  if (TraMonad::isBundleTy(*forced)) return bundle_up_tuple(env, *forced, e, tuple, out);
  return std::nullopt;
}

// ---------------------------------------------------------------- the last group

ExpP vector(const TEnv& env, const Forced& forced, const ExpP& e, LiftRequests& out) {
  const std::optional<TypeP> t = getAType(e);
  if (!t) orvo::fatal("PANIC " + quotedPos(e) + ": no type-annotation in '" + printed(env, e));
  ExpP e2 = translateExp(env, TrafosAux::redTy(*t), e);
  orvo::debugTrace(
      [&] {
        return "##.. boxify: VectorE: translated '" + printed(env, e) + "' to '" + printed(env, e2) +
               "'; running bundle_up_expression in type context " + forcedText(forced) + " on it ...";
      },
      0);
  // The translation must give another kind of node. A vector that came back as a vector would be
  // handed by boxifyExp to this function again without end.
  if (is<VectorE>(e2)) orvo::fatal("PANIC at " + quotedPos(e) + ": boxify: not translated: " + printed(env, e2));
  return boxifyExp(env, forced, e2, out);
}

ExpP constructor(const TEnv& env, const Forced& forced, const ExpP& e, const ConstrE& c, LiftRequests& out) {
  // A no-value constructor with a type is rebuilt from that type and needs no entry in the
  // environment. Without a type it is looked up like other constructors.
  const std::optional<TypeP> t = c.constr.starts_with("?NOVAL") ? getAType(e) : std::nullopt;
  if (t) {
    TypeP v = *t;
    const TypeDefs::Tcon* w = TypeDefs::asTcon(*t);
    if (w && w->tag.kind == TypeDefs::TagKind::Tdata && w->tag.name.starts_with("?wire")) {
      // A wire type without arguments is what nullaryWireTy gives, so the node has its final form
      // and boxing it a second time changes nothing. With arguments, the first one is the value
      // type: a wire over int gives v = int. Another type is itself taken as the value type.
      if (w->args.empty()) return e;
      v = w->args[0];
    }
    return mkExp(ConstrE{noValueName(v), c.args}, typedOnly(nullaryWireTy(v)));
  }
  orvo::debugTrace([&] { return "##_^: boxify: ConstrE: found constructor " + printed(env, e); }, 0);
  // The entry is a condition for going on and appears in the trace; it is not passed to
  // bundle_up_expression, which gets the environment instead.
  const Typing::TypeScheme* s = env.find(c.constr);
  if (!s)
    orvo::fatal("PANIC " + quotedPos(e) + ": no type for " + c.constr + " in tenv in expression " + printed(env, e));
  orvo::debugTrace(
      [&] {
        return "____ bundle_up_expression '" + ShowAnnot::ashow(e) + "' of type " + showTy(s->type) +
               "; required type: " + forcedText(forced);
      },
      0);
  return taken(TraMonad::bundle_up_expression(env, forced, e), out);
}

ExpP lastGroup(const TEnv& env, const Forced& forced, const ExpP& e, LiftRequests& out) {
  // These forms come back as the same node even under a forced type, without requests, so the
  // demand for a bundle or wire ends here.
  if (is<VerifyE, WithinE, MIdE, MacroE, FnE, InStreamE, OutStreamE>(e)) return e;
  if (is<WordE, WildE, UndefE>(e)) return taken(TraMonad::bundle_up_expression(env, forced, e), out);
  if (is<VectorE>(e)) return vector(env, forced, e, out);
  if (const auto* t = as<TypeE>(e)) {
    orvo::debugTrace([&] { return "-- sort-of-PANIC at " + quotedPos(e) + ": boxify hit this expr '" + printed(env, e) + "'"; },
                     0);
    // The type wrapper is dropped and the inner expression boxed in its place, under the same
    // forced type.
    return boxifyExp(env, forced, t->exp, out);
  }
  if (const auto* c = as<ConstrE>(e)) return constructor(env, forced, e, *c, out);
  if (is<EVectorE, ETupleE, EListE, EConstrE>(e))
    orvo::fatal("PANIC at " + quotedPos(e) + ": boxify hit this expr '" + printed(env, e) + "'");
  // Also reached by forms that earlier rules handle in part, such as a case over something other
  // than a variable, or a tuple forced to a type that is not a tuple, wire or bundle.
  orvo::fatal("PANIC at " + quotedPos(e) + ": boxify: unknown expression " + ShowAnnot::ashow(e));
}

}  // namespace

ExpP traceBoxifying(const TEnv& env, const Forced& forced, const ExpP& e, LiftRequests& out) {
  orvo::debugTrace(
      [&] { return "**** boxifying " + printed(env, e) + (forced ? " ~-> forced type " + showTy(*forced) : ""); }, 0);
  return boxifyExp(env, forced, e, out);
}

// The forced type says which form the surroundings need, and no forced type means no demand.
// Results come back by value, while requests gather in out for an enclosing let to serve. The
// tests are ordered: a rule with an extra condition falls through to later ones when that
// condition fails, so moving a line can change which rule applies.
ExpP boxifyExp(const TEnv& env, const Forced& forced, const ExpP& e, LiftRequests& out) {
  if (const auto* ap = as<ApE>(e)) return application(env, forced, e, *ap, out);
  if (const auto* tc = as<ApETC>(e)) return tailCall(env, forced, e, *tc, out);
  if (is<BoolE, CharE, FloatE, IntE, NatE, IdE, ConsumeE>(e))
    return taken(TraMonad::bundle_up_expression(env, forced, e), out);
  // Brackets do not affect the form of a value, so the demand passes through to the inner
  // expression and the bracket is rebuilt around the result.
  if (const auto* b = as<BrackE>(e)) return mkExp(BrackE{boxifyExp(env, forced, b->inner, out)}, e->annots);
  if (is<CoerceE>(e)) return coercion(env, forced, e, out);
  if (const auto* c = as<IfE>(e)) return conditional(env, forced, e, *c, out);
  const auto* c = as<CaseE>(e);
  // Let-normal form has a variable here. Other scrutinees fit none of the later rules and end in
  // the stop of lastGroup.
  if (c && is<IdE>(c->scrutinee)) return caseOf(env, forced, e, *c, out);
  if (const auto* g = as<GLetE>(e)) {
    const auto* x = boundBody(*g);
    // The shortcut needs both a forced type and a body naming one of the let's own bindings.
    // Without a forced type there is nothing to request, and the general let rule applies.
    return forced && x ? letOfName(env, *forced, e, *g, *x, out) : let(env, forced, e, *g, out);
  }
  const auto* l = as<LetE>(e);
  const auto* x = l ? boundBody(*l) : nullptr;
  if (forced && x) return letOfName(env, *forced, e, *l, *x, out);
  if (is<StringE>(e)) return taken(TraMonad::bundle_up_expression(env, forced, e), out);
  if (is<TimeE, SpaceE, RaiseE, ProfileE, TraceE>(e)) return e;
  if (l) return let(env, forced, e, *l, out);
  if (is<NoMatchE>(e)) return noMatch(env, forced, e, out);
  if (const auto* t = as<TupleE>(e))
    if (std::optional<ExpP> r = tupleRules(env, forced, e, *t, out)) return *r;
  return lastGroup(env, forced, e, out);
}

}  // namespace Trafos
