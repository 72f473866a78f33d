/*
 * tc walks an expression bottom up: the rule for a node checks the operands, unifies what has to
 * agree, and rebuilds the node with its type as an annotation, which the enclosing rule reads back
 * with typeOf. Bindings made by unification gather in the state of m, so a type recorded early can
 * lag behind; the rules that need the present type apply the current substitution. Names are
 * resolved in the type environment and then checked against their global kind. Rules that
 * introduce local names run inside tcTryWith to limit their scope.
 */
#include "typing/tc.h"

#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "typing/coerce.h"
#include "typing/convtype.h"
#include "typing/hm_pat.h"
#include "typing/local_decls.h"
#include "typing/location.h"
#include "typing/schemes.h"
#include "typing/tc_rules.h"
#include "typing/type_of.h"
#include "typing/under_subst.h"
#include "typing/unify.h"
#include "typing/vector_sizes.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::applySubst;
using TypeDefs::TypeP;

namespace {

// Brackets, profile and verify: the operand's type, copied.
template <class V>
ExpP transparent(TcM& m, const ExpP& e, const ExpP& inner) {
  ExpP x = tc(m, inner);
  return rebuilt(e, V{x}, typeOf(x));
}

ExpP coercion(TcM& m, const ExpP& e, const CoerceE& c) {
  ExpP x = tc(m, c.exp);
  TypeP target = convtype(m, c.target);
  TypeDefs::TSubst saved = tcGetField3(m);
  // The operand's type as bound so far: its recorded type can be a variable
  // that its own checking bound later (a raise in a conditional's then-branch).
  TypeP from = applyCurrentSubst(m, typeOf(x));
  // coerceType works on the two types alone and binds nothing, so the substitution read above is
  // still current here.
  return rebuilt(e, CoerceE{x, c.target}, applySubst(saved, coerceType(from, target)));
}

ExpP ascription(TcM& m, const ExpP& e, const TypeE& a) {
  ExpP x = tc(m, a.exp);
  // The written variables are renamed so that an a in this ascription is not confused with an a
  // from elsewhere.
  TypeP declared = renamedApart(m, convtype(m, a.type));
  matchDeclared(m, typeOf(x), declared);
  // The result is the declared type, not the inferred one: an operand of type b -> b ascribed Int
  // -> Int is Int -> Int from here on.
  TypeP t = applyCurrentSubst(m, declared);
  return rebuilt(e, TypeE{x, a.type}, applySubst(tcGetField3(m), t));
}

ExpP identifier(TcM& m, const ExpP& e, const std::string& name) {
  TypeP t = hm_patt(m, name);
  std::optional<GlobalKind> kind = tcQuery2(m, name);
  TypeDefs::TSubst saved = tcGetField3(m);
  // A constructor that takes arguments cannot stand as a plain identifier, while one of arity 0 is
  // already a value.
  if (const GlCons* c = kind ? std::get_if<GlCons>(&*kind) : nullptr; c && c->arity != 0)
    orvo::fatal("partial app of constr: " + orvo::showString(name));
  // The type environment also holds names that are no values, such as exceptions, so finding a
  // type is not enough and the kind has to be examined.
  refuseNonValue(kind, name, "value");
  return setAType(e, applySubst(saved, t));
}

ExpP conditional(TcM& m, const ExpP& e, const IfE& i) {
  ExpP c = tc(m, i.cond);
  ExpP a = tc(m, i.then_);
  ExpP b = tc(m, i.else_);
  std::string at = getALex(e);
  // Checking the three parts can move the location, so it is put back to the conditional before
  // the unifications.
  tcLocated(at);
  unify(m, typeOf(c), TypeDefs::boolTy());
  tcLocated(at);
  orvo::debugTrace([&] { return "............................ tc in IF at " + orvo::showString(at); }, 0);
  unifySizedList(m, {typeOf(a), typeOf(b)});
  TypeDefs::TSubst saved = tcGetField3(m);
  // All three parts were annotated before the branches were unified, so each is brought up to
  // date. If the then-branch is a raise of type v and the else-branch an Int, v is bound to Int,
  // and the type read from the updated then-branch is Int.
  ExpP then_ = underSubst(saved, a);
  return rebuilt(e, IfE{underSubst(saved, c), then_, underSubst(saved, b)}, typeOf(then_));
}

ExpP caseOf(TcM& m, const ExpP& e, const CaseE& c) {
  ExpP s = tc(m, c.scrutinee);
  // The patterns are unified with the type of the scrutinee, and the type that comes back already
  // has the substitution applied.
  auto [t, alternatives] = tcCaseAltsOf(m, c.rules, typeOf(s), ": " + ShowAnnot::ashow(e));
  return rebuilt(e, CaseE{s, std::move(alternatives)}, t);
}

ExpP let(TcM& m, const ExpP& e, const LetE& l) {
  return tcTryWith(m, [&](TcM& m) {
    // The declarations come first, as the body is typed with the names they enter.
    Decls decls = tcLocalDecls(m, l.decls);
    ExpP body = tc(m, l.body);
    return rebuilt(e, LetE{std::move(decls), body}, applySubst(tcGetField3(m), typeOf(body)));
  });
}

ExpP raise(TcM& m, const ExpP& e, const RaiseE& r) {
  // A raise never yields a value, so its type is a variable tied to nothing, free to become
  // whatever the context asks for.
  TypeP result = tcFreshTvar(m);
  // Looked up before the argument is checked, so an unknown name is reported ahead of errors
  // inside the argument.
  TypeP carried = hm_patt(m, r.exn);
  ExpP x = tc(m, r.arg);
  unify(m, carried, typeOf(x));
  std::optional<GlobalKind> kind = tcQuery2(m, r.exn);
  // A name can have a type and still be no exception, which only its global kind reveals.
  if (!kind || !std::holds_alternative<GlExn>(*kind)) exceptionAsFunction(r.exn);
  return rebuilt(e, RaiseE{r.exn, x}, result);
}

ExpP trace(TcM& m, const ExpP& e, const TraceE& t) {
  ExpP a = tc(m, t.first);
  ExpP b = tc(m, t.second);
  // The second operand is checked too, but its type has no bearing on the result.
  return rebuilt(e, TraceE{a, b}, applySubst(tcGetField3(m), typeOf(a)));
}

// Wildcards, no-match and undefined: one fresh variable each.
ExpP freshType(TcM& m, const ExpP& e) {
  // Each occurrence gets its own variable, so two wildcards in one expression need not agree.
  TypeP v = tcFreshTvar(m);
  return setAType(e, applySubst(tcGetField3(m), v));
}

// A bound raises its exception with the empty tuple, so the exception
// must carry nothing else.
void refuseCarryingBoundExn(TcM& m, const ExpP& e, const std::string& exn) {
  std::optional<GlobalKind> kind = tcQuery2(m, exn);
  // A name that is unknown or no exception is passed over, as this check is about carried values
  // alone.
  if (!kind || !std::holds_alternative<GlExn>(*kind)) return;
  std::optional<TypeScheme> carried = tcLookupMaybe(m, exn);
  if (!carried || carried->type == TypeDefs::nullT()) return;
  orvo::fatal("exception " + exn + " raised by the bound at " + getALex(e) +
              " carries a value: a bound raises its exception with ()");
}

ExpP within(TcM& m, const ExpP& e, const WithinE& w) {
  return tcTryWith(m, [&](TcM& m) {
    ExpP g = tc(m, w.exp);
    ExpP c = tc(m, w.bound);
    TypeDefs::TSubst saved = tcGetField3(m);
    TypeP ct = typeOf(c);
    // The bound's recorded type is compared directly and not unified, so a bound whose type is
    // still a variable is refused and not turned into time or space.
    if (!(ct == TypeDefs::timeTy()) && !(ct == TypeDefs::spaceTy()))
      orvo::fatal("constraint in " + ShowAnnot::ashow(e) + " must be either space or time");
    if (w.exn) refuseCarryingBoundExn(m, e, *w.exn);
    // The bound limits the evaluation but leaves the type alone: the node has the type of the
    // expression it guards.
    return rebuilt(e, WithinE{g, c, w.exn}, applySubst(saved, typeOf(g)));
  });
}

}  // namespace

// One node: the set that setting the type on a node with e's set would give.
ExpP rebuilt(const ExpP& e, ExpNode n, const TypeP& t) { return mkExp(std::move(n), withAnnot(e->annots, AType{t})); }

ExpP tc(TcM& m, const ExpP& e) {
  return std::visit(orvo::overloaded{
                        [&](const ApE& ap) { return tcApplication(m, e, ap); },
                        [&](const TupleE& t) { return tcTuple(m, e, t); },
                        [&](const VectorE& v) { return tcVector(m, e, v); },
                        [&](const BrackE& b) { return transparent<BrackE>(m, e, b.inner); },
                        [&](const ProfileE& p) { return transparent<ProfileE>(m, e, p.exp); },
                        [&](const VerifyE& v) { return transparent<VerifyE>(m, e, v.exp); },
                        [&](const CoerceE& c) { return coercion(m, e, c); },
                        [&](const TypeE& t) { return ascription(m, e, t); },
                        [&](const IdE& id) { return identifier(m, e, id.name); },
                        [&](const IfE& i) { return conditional(m, e, i); },
                        [&](const CaseE& c) { return caseOf(m, e, c); },
                        [&](const LetE& l) { return let(m, e, l); },
                        [&](const RaiseE& r) { return raise(m, e, r); },
                        [&](const TraceE& t) { return trace(m, e, t); },
                        [&](const NoMatchE&) { return freshType(m, e); },
                        [&](const WildE&) { return freshType(m, e); },
                        [&](const UndefE&) { return freshType(m, e); },
                        [&](const WithinE& w) { return within(m, e, w); },
                        [&](const auto&) -> ExpP {
                          // The overloads for named node types win over this generic one, so just
                          // the nodes without a rule of their own arrive here; those that
                          // literalType does not know stop the compilation.
                          if (std::optional<TypeP> t = literalType(m, e)) return setAType(e, *t);
                          orvo::fatal("can't infer type for " + ShowAnnot::ashow(e));
                        },
                    },
                    e->v);
}

}  // namespace Typing
