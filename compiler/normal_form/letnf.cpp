/*
 * Puts expressions into let-normal form: the steps append pairs of name and expression to a
 * Bindings list and return what remains of the node. exp rewrites a node, lol also binds the
 * result to a fresh variable, arg spares operands that are variables already, and funBody differs
 * from exp just for pseudo applications. Branches, rules and function bodies go through wrapped,
 * which gives them a list of their own and closes it with mkGLetE. Since a later binding may name
 * an earlier one, the order of the appends matters throughout.
 */
#include "normal_form/letnf.h"

#include <iostream>
#include <unordered_map>

#include "frontend/decl_utils.h"
#include "frontend/tailcalls.h"
#include "normal_form/fun_d0.h"
#include "normal_form/refusals.h"
#include "normal_form/type_fixes.h"
#include "printer/gen_let.h"
#include "printer/show_annot.h"
#include "printer/source_types.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/traversal.h"
#include "syntax/type_text.h"
#include "trafo_state/recording.h"
#include "trafo_state/wire_forms.h"

namespace Trafos {

using namespace AbsSyn;
using ShowAnnot::ashow;

namespace {

// Each step appends the bindings of its operands to `out`, in evaluation
// order, and returns the node's new form.
ExpP exp(Bindings& out, const ExpP& e);
ExpP lol(Bindings& out, const ExpP& e);
ExpP arg(Bindings& out, const ExpP& e);
ExpP funBody(Bindings& out, const ExpP& e);

// An expression with its bindings around it.
ExpP wrapped(const ExpP& e, ExpP (*step)(Bindings&, const ExpP&)) {
  // A fresh list keeps the bindings of e within e: for "if c then g(x) else h(y)" the variable for
  // x is bound in the then branch alone, not ahead of the condition.
  Bindings bs;
  ExpP x = step(bs, e);
  return TrafosAux::mkGLetE(bs, x);
}

std::string position(const ExpP& e) { return orvo::showString(getALex(e)); }

[[noreturn]] void internalError(const ExpP& e, const std::string& rule) {
  orvo::fatal("PANIC " + position(e) + ": letnf: " + rule + ": " + ashow(e));
}

bool isPseudoApp(const ExpP& e) {
  const auto* ap = as<ApE>(e);
  return ap && ap->name.starts_with("?id_");
}

bool isSuspended(const std::string& n) { return n.size() >= 2 && n[0] == '?' && n[1] == 'k'; }

Annots typedAs(const TypeDefs::TypeP& t) { return setAType(Annots(), t); }

void warnUntyped(const ExpP& e, const char* quote) {
  if (!getAType(e))
    orvo::debugTrace(
        [&] {
          return "**** WARNING: lolF of '" + position(e) + quote + ": no type annotation for expression " + ashow(e);
        },
        0);
}

// The base of the fresh name lolF binds e to.
std::string nameBase(const ExpP& e) {
  // An application of g gives the base f_g. Constructors, the name [] and the names isDivModInt
  // accepts go on to the choice below.
  const auto* ap = as<ApE>(e);
  if (ap && !TraMonad::isDivModInt(ap->name) && !startsUpper(ap->name) && ap->name != "[]") return "f_" + ap->name;
  // This compares positions in the ExpNode variant, so moving an alternative across ConsumeE
  // changes the generated names.
  return e->v.index() <= ExpNode(ConsumeE{}).index() ? "z" : "q";
}

// Each operand bound to a fresh variable; the bindings of the last operand
// come first.
Exps named(Bindings& out, const Exps& xs) {
  Exps names(xs);
  // For g(a, b) this appends the bindings of b, then those of a, but each name returns to its old
  // place, so the call keeps its argument order. Plain variables get a binding too, as lol makes
  // no exception for them.
  for (size_t i = xs.size(); i-- > 0;) names[i] = lol(out, xs[i]);
  return names;
}

ExpP coerce(Bindings& out, const ExpP& e, const CoerceE& c) {
  ExpP y = arg(out, c.exp);
  const auto* id = as<IdE>(y);
  // arg gives back a variable except for an upper-case name, which exp has turned into a ConstrE.
  if (!id) internalError(e, "coercion of a nullary constructor");
  TypeDefs::TypeP target = TrafosAux::atype2type(c.target);
  if (!isSuspended(id->name)) return mkExp(CoerceE{y, c.target}, setAType(y->annots, target));
  // The suspended value applied to the unit value, typed as the target.
  std::string unit = orvo::mkGenName("h"), value = orvo::mkGenName("h");
  Annots unitType = typedAs(TypeDefs::mkTcon(TypeDefs::mkTdata("?uunit")));
  // The unit value is bound first because the call on the next line names it. The call keeps the
  // annotations of the suspended variable; the target type appears only on the variable returned.
  out.emplace_back(unit, mkExp(ConstrE{"?Unit", {}}, unitType));
  out.emplace_back(value, mkExp(ApE{id->name, {mkExp(IdE{unit}, unitType)}}, y->annots));
  return mkExp(IdE{value}, typedAs(target));
}

ExpP raise(Bindings& out, const ExpP& e, const RaiseE& r) {
  std::optional<TypeDefs::TypeP> t = getAType(e);
  if (!t) orvo::fatal("PANIC: RaiseE: no type annotation in exception: " + ashow(e));
  TypeDefs::TypeP excns = TypeDefs::mkTcon(TypeDefs::mkTdata("?excns"));
  ExpP value = mkExp(ConstrE{r.exn, {r.arg}}, typedAs(excns));
  ExpP call = mkExp(ApE{"raiseException", {value}}, setAType(e->annots, excns));
  orvo::debugTrace([] { return ".... transforming a Raise into a function call of 'raiseException'"; }, 0);
  // The call yields ?excns, but the context expects the type of e, hence the coercion. Running exp
  // over it binds, in this order, the exception's argument, the constructor around it and the
  // call, and leaves a coercion of the call's variable to t.
  return exp(out, mkExp(CoerceE{call, TrafosAux::type2atype(*t)}, e->annots));
}

DeclP letBinding(const ExpP& e, const DeclP& d) {
  DeclP plain = funD2funD0(d);
  const auto* f = as<FunD0>(plain);
  // A function with parameters is still a FunD here and stops; a let in this form holds plain
  // bindings only.
  if (!f) internalError(e, "let declaration still not a FunD0");
  return mkDecl(FunD0{f->name, wrapped(f->body, exp)});
}

// A binding's annotations settled by its signature where the checker left
// them open.
DeclP bySignature(const DeclP& d, const std::unordered_map<std::string, TypeDefs::TypeP>& signatures) {
  const auto* f = as<FunD0>(d);
  auto sig = f ? signatures.find(f->name) : signatures.end();
  if (sig == signatures.end()) return d;
  std::optional<TypeDefs::TypeP> t = getAType(f->body);
  if (!t) return d;
  // The lookup comes after normalisation, so the type read and fixed here is the one on the
  // rewritten body. A body without a type stays as it is, signature or not.
  return mkDecl(FunD0{f->name, withTypeFixes(f->body, settledBy(*t, sig->second))});
}

ExpP let(const ExpP& e, const LetE& l) {
  std::unordered_map<std::string, TypeDefs::TypeP> signatures;
  // All signatures are gathered before the first binding is handled, so a signature may also
  // follow its binding. Of two for one name, emplace keeps the first.
  for (const DeclP& d : l.decls)
    if (const auto* sig = as<FunTypeD>(d)) signatures.emplace(sig->name, TrafosAux::atype2type(sig->type));
  Decls ds;
  for (const DeclP& d : l.decls)
    // Later passes take only FunD0 bindings; the signatures live on in the
    // annotations.
    if (!is<FunTypeD>(d)) ds.push_back(bySignature(letBinding(e, d), signatures));
  // The bindings of the body stay inside the LetE, since they may use the names it declares.
  return mkExp(LetE{std::move(ds), wrapped(l.body, exp)}, e->annots);
}

DeclP bindingDecl(const Binding& b) { return mkDecl(FunD0{b.first, b.second}); }

ExpP glet(const ExpP& e, const GLetE& g) {
  Decls ds;
  for (const DeclP& d : g.decls) {
    // decl keeps the bindings of a declaration inside its body, so bs is empty and each
    // declaration adds one entry.
    auto [bs, di] = letnfDecl(funD2funD0(d));
    for (const Binding& b : bs) ds.push_back(bindingDecl(b));
    ds.push_back(di);
  }
  // Unlike in let, the bindings of the body join the declarations of this GLetE. They come last
  // because they may name what the declarations define.
  Bindings bodyBindings;
  ExpP body = exp(bodyBindings, g.body);
  for (const Binding& b : bodyBindings) ds.push_back(bindingDecl(b));
  return mkExp(GLetE{std::move(ds), body}, e->annots);
}

ExpP exp(Bindings& out, const ExpP& e) {
  const Annots& a = e->annots;
  if (const auto* ap = as<ApE>(e)) {
    // The rebuilt node passes through exp once more so that the ConstrE case binds its arguments.
    if (startsUpper(ap->name)) return exp(out, mkExp(ConstrE{ap->name, ap->args}, a));
    if (isPseudoApp(e)) {
      if (ap->args.empty() || !is<IdE>(ap->args[0]))
        internalError(e, "pseudo application without an identifier first argument");
      // Only the first argument survives, with its own annotations instead of those of e. lol
      // handles pseudo applications itself to keep the annotations of e.
      return ap->args[0];
    }
    return ap->args.empty() ? e : mkExp(ApE{ap->name, named(out, ap->args)}, a);
  }
  if (const auto* id = as<IdE>(e)) {
    if (startsUpper(id->name)) return mkExp(ConstrE{id->name, {}}, a);
    // A bare name with this ending becomes a call without arguments. arg returns variables before
    // they get here, so as an if condition the same name stays an IdE.
    if (id->name.ends_with("_fct")) return mkExp(ApE{id->name, {}}, a);
    return e;
  }
  if (const auto* t = as<ApETC>(e)) {
    if (startsUpper(*t->name)) return exp(out, mkExp(ConstrE{*t->name, t->args}, a));
    return mkExp(ApETC{t->name, t->third, t->fourth, named(out, t->args)}, a);
  }
  if (const auto* x = as<TupleE>(e)) return mkExp(TupleE{named(out, x->components)}, a);
  if (const auto* x = as<VectorE>(e)) return mkExp(VectorE{named(out, x->elements)}, a);
  if (const auto* x = as<EListE>(e)) return mkExp(EListE{named(out, x->elements)}, a);
  if (const auto* x = as<ETupleE>(e)) return mkExp(TupleE{named(out, x->components)}, a);
  if (const auto* x = as<ConstrE>(e)) return mkExp(ConstrE{x->constr, named(out, x->args)}, a);
  if (const auto* x = as<EConstrE>(e)) return mkExp(ConstrE{x->constr, named(out, x->args)}, a);
  if (const auto* v = as<EVectorE>(e)) {
    Exps elements(v->elements);
    // arg leaves variables in place here, whereas the elements of a VectorE are all bound. The
    // order is that of named, last element first.
    for (size_t i = elements.size(); i-- > 0;) elements[i] = arg(out, v->elements[i]);
    return mkExp(EVectorE{v->low, std::move(elements)}, a);
  }
  if (const auto* p = as<ProfileE>(e)) return exp(out, p->exp);
  if (const auto* c = as<CoerceE>(e)) return coerce(out, e, *c);
  if (const auto* r = as<RaiseE>(e)) return raise(out, e, *r);
  if (const auto* i = as<IfE>(e)) {
    // The condition is needed whichever branch is taken, so its bindings go to the surrounding
    // list, while each branch keeps its own.
    ExpP cond = arg(out, i->cond);
    return mkExp(IfE{cond, wrapped(i->then_, exp), wrapped(i->else_, exp)}, a);
  }
  if (const auto* c = as<CaseE>(e)) {
    ExpP scrutinee = lol(out, c->scrutinee);
    Matches rules;
    // funBody binds a pseudo application to a variable where exp would reduce it to its argument.
    // Bindings stay within the rule because they may use variables of the pattern p.
    for (const auto& [p, x] : c->rules) rules.emplace_back(p, wrapped(x, funBody));
    return mkExp(CaseE{scrutinee, std::move(rules)}, a);
  }
  if (const auto* l = as<LetE>(e)) return let(e, *l);
  if (const auto* g = as<GLetE>(e)) return glet(e, *g);
  if (is<FnE>(e)) orvo::fatal("PANIC: letnf does not support FnE constructs");
  // These nodes stay in place and their children are not named, but whatever the children bind
  // still goes to out.
  if (is<AsE, BrackE, VerifyE, MacroE, TypeE, WithinE>(e))
    return rebuild(e, [&](const ExpP& child) { return exp(out, child); });
  return e;  // literals, TraceE, wire patterns, macro identifiers, streams
}

ExpP lol(Bindings& out, const ExpP& e) {
  if (const auto* ap = as<ApE>(e); ap && isPseudoApp(e)) {
    if (ap->args.empty() || !is<IdE>(ap->args[0])) orvo::fatal("lolF: 1st arg must be a IdE in: " + ashow(e));
    const std::string& x = as<IdE>(ap->args[0])->name;
    // A pseudo application on x becomes a variable based on ?bdg_x that is bound to x, and both
    // carry the annotations of e.
    std::string v = orvo::mkGenName("?bdg_" + x);
    warnUntyped(e, "'");
    out.emplace_back(v, mkExp(IdE{x}, e->annots));
    return mkExp(IdE{v}, e->annots);
  }
  // exp must run before the append below, so that the operands of e are bound ahead of e itself.
  ExpP x = exp(out, e);
  std::string v = orvo::mkGenName(nameBase(e));
  warnUntyped(e, "");
  out.emplace_back(v, x);
  return mkExp(IdE{v}, e->annots);
}

ExpP arg(Bindings& out, const ExpP& e) {
  const auto* id = as<IdE>(e);
  if (!id) return lol(out, e);
  if (!startsUpper(id->name)) return e;
  orvo::debugTrace([&] { return "^^ WARNING: at " + position(e) + ": found a constructor used as IdE in " + ashow(e); },
                   0);
  // The result is a ConstrE without arguments and without a variable, so callers cannot rely on
  // getting an IdE.
  return exp(out, e);
}

ExpP funBody(Bindings& out, const ExpP& e) {
  if (isPseudoApp(e)) {
    orvo::debugTrace([&] { return "=========================== FOUND a pseudo app in " + ashow(e); }, 0);
    return lol(out, e);
  }
  orvo::debugTrace(
      [&] {
        return "=========================== NOT a pseudo app in '" + ashow(e) + "' rather of kind " +
               std::to_string(fromEnum(e));
      },
      0);
  return exp(out, e);
}

Letnf<ExpP> run(ExpP (*step)(Bindings&, const ExpP&), const ExpP& e) {
  Bindings bs;
  ExpP x = step(bs, e);
  return {std::move(bs), std::move(x)};
}

std::string typeText(const ExpP& e) {
  std::optional<TypeDefs::TypeP> t = getAType(e);
  return t ? "Just " + TypeDefs::tyText(*t) : "Nothing";
}

Clause clause(const std::string& f, const DeclP& d, const Clause& c) {
  Exps patterns;
  for (const ExpP& p : c.first) patterns.push_back(TraMonad::convertWireNoval(p));
  orvo::debugTrace([&] { return "__ letnf: tailcall of fct " + f + " in exp\n" + ashow(c.second); }, 0);
  // Tail calls are marked before normalisation, while calls still stand where the source has them.
  // The arity is passed as a function and worked out only if markTailCalls asks for it.
  ExpP marked = markTailCalls(
      f, [&] { return declArity(d); }, 0, 0, c.second);
  return {std::move(patterns), wrapped(marked, funBody)};
}

DeclP traced(const DeclP& d, const std::string& head) {
  orvo::debugTrace([&] { return head + ashow(d); }, 0);
  return d;
}

DeclP decl(const DeclP& d) {
  if (const auto* b = as<BoxD>(d)) {
    // Copying the box carries over everything but the body.
    BoxD box = *b;
    box.body = letnfBody(*b->body).second;
    return mkDecl(std::move(box));
  }
  if (const auto* c = as<ConstantD>(d)) {
    std::cerr << "WARNING: 'constant' deprecated, use 'macro' instead\n";
    return mkDecl(ConstantD{c->name, wrapped(c->value, exp)});
  }
  if (const auto* x = as<ExprD>(d)) return mkDecl(ExprD{wrapped(x->exp, exp)});
  if (const auto* f = as<FunD>(d))
    return traced(mkDecl(FunD{f->name, f->params, wrapped(f->body, funBody)}),
                  "!! letnf: FunD for var '" + f->name + "': '" + typeText(f->body) + "' = '");
  if (const auto* f = as<FunD0>(d))
    return traced(mkDecl(FunD0{f->name, wrapped(f->body, exp)}),
                  "!! letnf: FunD0 for var '" + f->name + "' :: '" + typeText(f->body) + "' = '");
  if (const auto* m = as<MFunD>(d)) {
    std::vector<Clause> clauses;
    for (const Clause& c : m->clauses) clauses.push_back(clause(m->name, d, c));
    DeclP out = mkDecl(MFunD{m->name, std::move(clauses)});
    orvo::debugTrace(
        [&] { return "!! letnf: MFunD for var '" + m->name + "': '" + ashow(m->clauses) + "' = '" + ashow(out); }, 0);
    return out;
  }
  return d;
}

Matches rulesOf(const Matches& rules) {
  Matches out;
  out.reserve(rules.size());
  for (const Match& r : rules) out.push_back(letnfMatch(r).second);
  return out;
}

}  // namespace

Letnf<ExpP> letnfExp(const ExpP& e) { return run(exp, e); }
Letnf<ExpP> lolF(const ExpP& e) { return run(lol, e); }
Letnf<ExpP> letnfFunBody(const ExpP& e) { return run(funBody, e); }
Letnf<ExpP> letnfArg(const ExpP& e) { return run(arg, e); }

Letnf<DeclP> letnfDecl(const DeclP& d) { return {{}, decl(d)}; }

Letnf<Body> letnfBody(const Body& b) {
  return {{},
          std::visit(
              [](const auto& body) -> Body {
                // The copy keeps the fields other than the rules, and the requires test lets body
                // kinds with and without a second rule list share this code.
                auto out = body;
                out.rules = rulesOf(body.rules);
                if constexpr (requires { body.rules2; }) out.rules2 = rulesOf(body.rules2);
                return out;
              },
              b)};
}

Letnf<Match> letnfMatch(const Match& m) {
  // Named parts, not a structured binding: the trace's lambda reads them.
  Letnf<ExpP> normal = letnfExp(m.second);
  const auto& bs = normal.first;
  const auto& e = normal.second;
  orvo::debugTrace(
      [&] {
        std::vector<std::string> items;
        for (const auto& [n, x] : bs) items.push_back(orvo::showPair(orvo::showString(n), ashow(x)));
        return "!! letnf: CaseE-branch: " + ashow(m.first) + " -> " + ashow(m.second) +
               "\n           lifted these vars: " + orvo::showList(items);
      },
      0);
  // The bindings go inside the rule, around its expression, as they may use variables bound by the
  // pattern.
  return {{}, {m.first, TrafosAux::mkGLetE(bs, e)}};
}

Letnf<AModule> letnf(const AModule& m) {
  AModule out{m.name, {}};
  out.decls.reserve(m.decls.size());
  for (const DeclP& d : m.decls) out.decls.push_back(decl(d));
  return {{}, std::move(out)};
}

// The header declares both overloads [[noreturn]], so refuse must not return.
void letnf(const Handler&) { refuse(Operation::letnf, NodeKind::handler); }
void letnf(const AbsSyn::TypeP&) { refuse(Operation::letnf, NodeKind::sourceType); }

}  // namespace Trafos
