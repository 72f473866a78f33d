// Boxing of declarations and of the bindings of a let, the lifting of
// pattern-matching functions and box bodies into cases over generated
// argument variables, and the boxing of a whole program.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "boxing/box_forms.h"
#include "boxing/boxify.h"
#include "normal_form/con_names.h"
#include "normal_form/fun_d0.h"
#include "normal_form/node_texts.h"
#include "printer/fun_types.h"
#include "printer/gen_let.h"
#include "printer/generated_names.h"
#include "printer/generated_types.h"
#include "printer/lifted_marking.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/source_types.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/max_vars.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/bundle_types.h"
#include "trafo_state/generated_unions.h"
#include "translation/bundle_range.h"
#include "translation/constructor_types.h"
#include "translation/pattern_at.h"
#include "translation/translate.h"

namespace Trafos {

using namespace AbsSyn;
using Forced = std::optional<TypeDefs::TypeP>;
using TrafosAux::showTy;
using TypeDefs::TypeP;
using Typing::TEnv;
using Typing::TypeScheme;

namespace {

// ---------------------------------------------------------------- lifting

void checkClauses(const std::string& name, const std::vector<Clause>& clauses) {
  // Both lifts depend on this check: liftFunction reads chains.back() and liftBox reads
  // clauses.front(), which are undefined on an empty list.
  if (clauses.empty()) orvo::fatal("PANIC: liftAllPatts: found empty list of branches for '" + name + "'");
}

// The most variables the patterns of one clause need together.
int64_t maxVarsCount(const std::vector<Clause>& clauses) {
  // Sums over the patterns of a clause, then takes the largest sum over the clauses. Two clauses
  // needing 1 + 2 and 0 + 4 variables give max(3, 4) = 4. No clauses give 0.
  int64_t m = 0;
  for (const Clause& c : clauses) {
    int64_t sum = 0;
    for (const ExpP& p : c.first) sum += maxVars(p);
    m = std::max(m, sum);
  }
  return m;
}

// Parameters are numbered from 10 + 1, so this picks out the first one: f's first parameter is
// ?f_arg_11 and its second ?f_arg_12. The variable count is attached to the case over that first
// parameter, which is the outermost.
bool endsIn11(const std::string& s) { return s.size() >= 2 && s.compare(s.size() - 2, 2, "11") == 0; }

struct LiftedFunction {
  Exps params;
  ExpP body;
};

// One case per parameter, the first outermost; the clauses' chains merged
// at their outer case.
LiftedFunction liftFunction(const TEnv& env, const std::string& name, const TypeP& fty,
                            const std::vector<Clause>& clauses) {
  checkClauses(name, clauses);
  const TypeP& result = TrafosAux::finalResultTy(fty);
  const std::vector<TypeP> argTys = TrafosAux::argTypes(fty);
  const int64_t m = maxVarsCount(clauses);
  std::vector<std::string> names;
  std::vector<TypeP> types;
  Exps params;
  for (size_t k = 1; k <= argTys.size(); ++k) {
    // The number is 10 + k with k counted from 1, while argTys counts from 0, hence the k - 1
    // below. The parameter is annotated with the reduced argument type, and the same reduced type
    // is used for its pattern and its case head, so the three agree.
    names.push_back("?" + TrafosAux::stripQMarks(name) + "_arg_" + std::to_string(10 + k));
    types.push_back(TrafosAux::redTy(argTys[k - 1]));
    params.push_back(mkExp(IdE{names.back()}, typedOnly(types.back())));
  }
  std::vector<ExpP> chains;
  chains.reserve(clauses.size());
  for (const auto& [patterns, rhs] : clauses) {
    ExpP chain = rhs;
    // Runs from the last parameter to the first, because each round wraps the chain built so far
    // and the first parameter has to end up outermost. The smaller of the two lengths bounds the
    // index: with three parameters and two patterns k takes 1 and 0, and the third parameter gets
    // no case.
    for (size_t k = std::min(patterns.size(), names.size()); k-- > 0;) {
      const bool counted = endsIn11(names[k]);
      // With m = 3 the first parameter of f gives ?f_arg_11_3_I_am_a_lifted_Case. The second
      // carries no count and gives ?f_arg_12__I_am_a_lifted_Case, with two underscores in a row.
      // Code that takes these names apart depends on this exact shape.
      const std::string var = names[k] + "_" + (counted ? std::to_string(m) : "") + "_I_am_a_lifted_Case";
      ExpP pattern = translatePatAt(env, types[k], patterns[k]);
      ExpP head = setAMaxVarsOpt(mkExp(IdE{var}, typedOnly(types[k])), counted ? std::optional<int64_t>(m) : std::nullopt);
      // The case variable's name carries the lifting's marks, which the
      // printer drops in the case header only: an as-name is bound to the
      // parameter itself.
      chain = withAsBinding(patterns[k], params[k], chain);
      // The as-binding was added before this wrap, so it lies inside the branch, where the match
      // has already succeeded. The case is typed with the function's final result type, since
      // after the last argument is matched the value is that result.
      chain = mkExp(CaseE{head, {{pattern, chain}}}, typedOnly(result));
      orvo::debugTrace(
          [&] { return "##++ liftAllPatts: variable name of case (with encoded lifting info and maxVars): " + var; }, 0);
    }
    chains.push_back(chain);
  }
  ExpP body = chains.back();
  // Merges from the last clause back to the first, so that earlier clauses keep their place in
  // front. The chains can meet at their outer case because they share the name of the first
  // parameter and the same m. With one clause the loop does not run and the chain is the body.
  for (size_t i = chains.size() - 1; i-- > 0;) {
    std::optional<ExpP> merged = mergeCasesShallow(chains[i], body);
    if (!merged) orvo::fatal("PANIC: liftAllPatts: found Nothing when combining body for fct " + name);
    body = *merged;
  }
  orvo::debugTrace(
      [&] {
        return "##++ liftAllPatts applied to fct '" + name + "' :: " + showTy(fty) +
               "; argTypes = " + joinedTypes(argTys, ",", showTy) + "; resType = " + showTy(result) + " ...";
      },
      0);
  return {std::move(params), body};
}

std::string rulesText(const std::vector<Clause>& clauses) {
  std::string out;
  for (const auto& [patterns, rhs] : clauses) out += ShowAnnot::ashow(patterns) + " -> " + ShowAnnot::ashow(rhs) + "\n";
  return out;
}

// A box whose one input is a tuple takes the tuple's components as its
// inputs. A variable that matches the whole input is then a variable for
// each component, with its own name bound to their tuple around the
// right-hand side (a right-hand side that is that name boxes the tuple).
Clause spreadWholeInput(const Clause& clause, const std::vector<TypeP>& components) {
  const auto& [patterns, rhs] = clause;
  // Spreading needs one pattern, two or more components, and a pattern that is a typed variable.
  // In other cases the clause comes back as written, and liftBox compares its pattern count with
  // the number of components afterwards.
  if (patterns.size() != 1 || components.size() < 2) return clause;
  const ExpP& p = patterns.front();
  const auto* id = as<IdE>(p);
  const std::optional<TypeP> t = getAType(p);
  if (!id || !t) return clause;
  // The tuple's components are named by the let, as the let-normal form
  // names them, so that boxing the tuple boxes each.
  Exps parts, named;
  std::vector<std::pair<std::string, ExpP>> bindings;
  for (const TypeP& c : components) {
    parts.push_back(mkExp(IdE{orvo::mkGenName("?" + id->name)}, typedOnly(c)));
    bindings.emplace_back(orvo::mkGenName("?z"), parts.back());
    named.push_back(mkExp(IdE{bindings.back().first}, typedOnly(c)));
  }
  // Bound last because the tuple uses the ?z names bound before it. For a rule p -> p over two
  // components, the result matches two generated variables and binds a ?z name to each, then p to
  // the tuple of the ?z names. Boxing p at a bundle type then asks for the ?z names, which are
  // variables as elementName requires.
  bindings.emplace_back(id->name, mkExp(TupleE{std::move(named)}, typedOnly(*t)));
  return {parts, TrafosAux::mkGLetE(bindings, rhs)};
}

// The box's rules as one rule over its argument bundle; the requests of the
// boxed right-hand sides are appended to out.
Match liftBox(const TEnv& env, const std::string& name, const std::vector<Clause>& written, LiftRequests& out) {
  checkClauses(name, written);
  const TypeScheme* entry = env.find(name);
  if (!entry) orvo::fatal("PANIC : no type for box '" + name + "'");
  const TypeP& boxTy = entry->type;
  const TypeDefs::Tarrow* arrow = TypeDefs::asTarrow(boxTy);
  if (!arrow) orvo::fatal("PANIC : weird (non-arrow) type for box '" + name + "': " + showTy(boxTy));
  // From here the components are used twice: unreduced for spreading, where they become
  // annotations of source variables, and reduced for the bundle, its constructor and the wire
  // patterns.
  std::optional<std::vector<TypeP>> components = TraMonad::tupleTyInfo(arrow->domain);
  if (!components)
    orvo::fatal("PANIC: liftAllPatts: domain of box (or lifted fct) '" + name + "' is not a tuple: " + showTy(boxTy));
  std::vector<Clause> clauses;
  clauses.reserve(written.size());
  for (const Clause& c : written) clauses.push_back(spreadWholeInput(c, *components));
  const std::vector<TypeP> argTys = TrafosAux::redTys(*components);
  const std::vector<TypeP> resTys = TrafosAux::tupleComponentTys(arrow->range);
  const TypeP argBundle = bundleTyOfList(argTys), resBundle = bundleTyOfList(resTys);
  const TypeP fty = TypeDefs::mkTarrow(argBundle, resBundle);
  // Hands the facts about this box to the translation through the environment. NAME carries the
  // box's name in the variable list of its scheme, and TYPE carries the arrow from argument bundle
  // to result bundle. Patterns and right-hand sides below are both processed under this context.
  const TEnv context = orvo::envUnion(env, orvo::envFromList<std::string, TypeScheme>({
                                               {"CTXT", {{}, TypeDefs::boolTy()}},
                                               {"NAME", {{TypeDefs::mkIdName(name)}, TypeDefs::intTy()}},
                                               {"TYPE", {{}, fty}},
                                           }));
  // Counted on the spread clauses, not on the written ones, because the spread patterns are those
  // that the generated case really has.
  const int64_t m = maxVarsCount(clauses);
  const std::string bundleCon = mkConName("?B", argTys);
  // The list may already hold the caller's requests, for instance those of the first rule list of
  // an RFairB. This position lets the trace below show just the requests of the present call.
  const size_t from = out.size();
  Matches alts;
  alts.reserve(clauses.size());
  for (const Clause& clause : clauses) {
    const Exps& patterns = clause.first;
    const ExpP& rhs = clause.second;
    // The loop below indexes argTys by pattern position, so the counts must agree. A box with two
    // components whose rule has a single constructor pattern is not spread and stops here.
    if (patterns.size() != argTys.size()) {
      std::vector<std::string> shown;
      for (const TypeP& t : argTys) shown.push_back(TypeDefs::tyText(t));
      orvo::fatal("PANIC " + quotedPos(rhs) +
                  ": liftAllPatts: different lengths of argument types and argument vars for box '" + name + "':\n " +
                  orvo::showList(shown) + " vs\n " + ShowAnnot::show(patterns));
    }
    Exps wires;
    for (size_t i = 0; i < patterns.size(); ++i)
      wires.push_back(translateWirePat(argTys[i], translatePatAt(context, argTys[i], patterns[i], PatternPlace::Wire)));
    orvo::debugTrace(
        [&] {
          return "#. boxify RHS of box '" + name + "'\n with type " + joinedTypes(argTys, "", showTy) + " -> " +
                 showTy(resBundle) + "\n fty:" + showTy(boxTy) + "\n len arg_tys = " + std::to_string(argTys.size()) +
                 "\n len res_tys = " + std::to_string(resTys.size()) + "\n no of patterns " +
                 std::to_string(patterns.size());
        },
        0);
    ExpP pattern = mkExp(ConstrE{bundleCon, std::move(wires)}, typedOnly(argBundle));
    // The right-hand side is forced to the result bundle, so that what the box produces has the
    // same form as its outputs. Requests that no let inside it can serve end up in out, in clause
    // order.
    alts.emplace_back(pattern, boxifyExp(context, resBundle, rhs, out));
  }
  // For a box b with m = 3 the name is ?_b_arg_00_3_I_am_a_box_Case. The number 00 sets the one
  // bundled argument apart from function parameters, which are numbered from 11.
  const std::string var = "?_" + TrafosAux::stripQMarks(name) + "_arg_00_" + std::to_string(m) + "_I_am_a_box_Case";
  // Takes the annotation of the first right-hand side as it was before boxing. If that one has no
  // type, the case gets no annotation either.
  const std::optional<TypeP> firstTy = getAType(clauses.front().second);
  ExpP body = mkExp(CaseE{mkExp(IdE{var}, typedOnly(argBundle)), std::move(alts)}, firstTy ? typedOnly(*firstTy) : Annots());
  orvo::debugTrace(
      [&] {
        const LiftRequests requests(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
        return "##++ liftAllPatts applied to box '" + name + "' of type " + showTy(fty) +
               (requests.empty() ? "" : "; these fcts still need lifting: " + requestsText(requests)) + "\nBODY:" +
               rulesText(written);
      },
      0);
  orvo::debugTrace(
      [&] {
        return "##++       fty with " + std::to_string(argTys.size()) + " arguments and " +
               std::to_string(resTys.size()) + " results";
      },
      0);
  orvo::debugTrace([&] { return "##++       bundle_ty " + showTy(argBundle) + "  res_bundle_ty " + showTy(resBundle); },
                   0);
  // The pattern side of the rule is one undefined value of type ?tuple0, because the matching has
  // moved into the case over the argument bundle. The written patterns survive as the case's
  // alternatives.
  return {mkExp(UndefE{}, typedOnly(TypeDefs::mkTcon(TypeDefs::mkTdata("?tuple0")))), body};
}

// ---------------------------------------------------------------- declarations

Matches liftedRules(const TEnv& env, const std::string& name, const Body& body, LiftRequests& out) {
  return {liftBox(env, name, TrafosAux::bodyMatchPairs(body), out)};
}

// Rewrites the interface and the rules together: inputs and outputs become wire types while the
// rules are turned into a case over bundles. Bounds, handlers, local declarations, exceptions and
// annotations are carried over unchanged.
DeclP boxDecl(const TEnv& env, const BoxD& b, LiftRequests& out) {
  const TEnv context = setNameInTE(env, b.name);
  auto [ins, outs] = wireTysOfPair(b.name, {b.inputs, b.outputs});
  Body body = std::visit(
      orvo::overloaded{
          [&](const UnfairB& u) -> Body {
            return UnfairB{liftedRules(context, b.name, *b.body, out), u.bounds, u.handlers, u.decls};
          },
          [&](const FairB& f) -> Body {
            return FairB{liftedRules(context, b.name, *b.body, out), f.bounds, f.handlers, f.decls};
          },
          [&](const RFairB& r) -> Body {
            // Each rule list is wrapped as an UnfairB of its own, so that liftedRules sees one
            // list at a time. The two calls are separate statements because C++ leaves the order
            // of function arguments open, and the requests of the first list must come before
            // those of the second.
            Matches first = liftedRules(context, b.name, UnfairB{r.rules, r.bounds, r.handlers, r.decls}, out);
            Matches second = liftedRules(context, b.name, UnfairB{r.rules2, r.bounds, r.handlers, r.decls}, out);
            return RFairB{std::move(first), std::move(second), r.bounds, r.handlers, r.decls};
          },
      },
      *b.body);
  return mkDecl(BoxD{b.name, std::move(ins), std::move(outs), b.exns, orvo::Rc<Body>(std::move(body)), b.annots});
}

std::string liftedText(const Forced& t) { return t ? "\n##__ lifted function, of type " + showTy(*t) : ""; }

// A lifted copy's body boxed at its marked type keeps the mark.
ExpP liftedBody(const TEnv& env, const Forced& mark, const ExpP& body, LiftRequests& out) {
  // Without a mark the body is just reduced and out gets no requests. With a mark the type is both
  // the forced type of the boxing and the value put back on the result, since boxing may build a
  // new outer node.
  if (!mark) return redDTExp(env, body);
  return setAFunProp(boxifyExp(env, mark, body, out), *mark);
}

DeclP funDecl(const TEnv& env, const DeclP& d, const FunD& f, LiftRequests& out) {
  const TypeScheme* entry = env.find(f.name);
  if (!entry) orvo::fatal("PANIC " + orvo::showString(getALex(d)) + ": boxify: unknown type for function " + f.name);
  // Read before lifting, because liftFunction puts new case nodes around the body and these carry
  // a type annotation but not the mark.
  const Forced mark = getAFunProp(f.body);
  orvo::debugTrace(
      [&] {
        return "#### boxify FunD " + f.name + " of type " + TrafosAux::showTyOpt(*entry) + liftedText(mark) +
               "\nbody:\n" + ShowAnnot::ashow(f.body);
      },
      0);
  // A plain function is lifted as a function with one clause, so its parameter patterns go through
  // the same steps as those of a multi-clause function.
  LiftedFunction lifted = liftFunction(env, f.name, entry->type, {{f.params, f.body}});
  return mkDecl(FunD{f.name, std::move(lifted.params), liftedBody(env, mark, lifted.body, out)});
}

DeclP mFunDecl(const TEnv& env, const DeclP& d, const MFunD& f, LiftRequests& out) {
  // An empty clause list counts as a mismatch too, so the uses of clauses.front() below have a
  // clause to read.
  const bool sameCounts = !f.clauses.empty() && std::all_of(f.clauses.begin(), f.clauses.end(), [&](const Clause& c) {
    return c.first.size() == f.clauses.front().first.size();
  });
  if (!sameCounts)
    orvo::fatal("PANIC: in definition of fct '" + f.name + "': different lengths of pattern lists:\n" +
                ShowAnnot::ashow(d));
  const TypeScheme* entry = env.find(f.name);
  if (!entry)
    orvo::fatal("PANIC " + orvo::showString(getALex(d)) + ": boxify: unknown type for (MFUN) function " + f.name);
  // The mark of the first clause stands for the whole function: the clauses are merged into one
  // body, which is boxed at one type.
  const Forced mark = getAFunProp(f.clauses.front().second);
  orvo::debugTrace(
      [&] {
        return "#### boxify MFUN " + f.name + " :: " + TrafosAux::showTyOpt(*entry) + liftedText(mark) + "\ncode:\n" +
               ShowAnnot::ashow(d);
      },
      0);
  // The function's name is set in the environment just for the lifting of the patterns; the body
  // is boxed under the environment that was passed in.
  LiftedFunction lifted = liftFunction(setNameInTE(env, f.name), f.name, entry->type, f.clauses);
  if (mark) orvo::debugTrace([&] { return "##__ boxifying lifted fct '" + f.name + "' to type :: " + showTy(*mark); }, 0);
  const size_t from = out.size();
  DeclP result = mkDecl(FunD{f.name, std::move(lifted.params), liftedBody(env, mark, lifted.body, out)});
  orvo::debugTrace(
      [&] {
        const std::string requests =
            requestsText(LiftRequests(out.begin() + static_cast<std::ptrdiff_t>(from), out.end()));
        return "##__ bdgs after boxifying lifted fct '" + f.name + "' = " + requests +
               " CODE: " + orvo::showPair(ShowAnnot::show(result), requests);
      },
      0);
  return result;
}

// A lifted function's result that no bundle holds stops here.
DeclP funTypeDecl(const FunTypeD& t) {
  // The callback is bundleRange's way out for a result it cannot bundle. It is declared to give a
  // type, but fatal does not return, so no replacement type is made up.
  return bundleRange(t.name, t.type, [](const std::string& name, const TypeP& result) -> TypeP {
    orvo::fatal("**** " + unbundledCheckText(name, result));
  });
}

DeclP unionDecl(const UnionD& u) {
  std::vector<Constr> constrs;
  constrs.reserve(u.constrs.size());
  for (const Constr& c : u.constrs) {
    std::vector<AbsSyn::TypeP> args;
    args.reserve(c.args.size());
    // The arguments are in syntax form, while reduction works on internal types, so each is
    // converted, reduced and converted back. Constructor names and type parameters stay as they
    // are.
    for (const AbsSyn::TypeP& t : c.args)
      args.push_back(TrafosAux::type2atype(TrafosAux::redTy(TrafosAux::atype2type(t))));
    constrs.push_back(Constr{c.name, std::move(args)});
  }
  return mkDecl(UnionD{u.name, u.params, std::move(constrs)});
}

// A binding of no value becomes the no-value constructor of its type.
DeclP noValueBinding(const TEnv& env, const DeclP& d, const FunD0& f) {
  const ExpP& e = f.body;
  // The variable must not have a type yet. For that reason a let's bindings have to be boxed under
  // the environment outside the let, which is what boxify_bdgs is given.
  if (const TypeScheme* entry = env.find(f.name))
    orvo::fatal("PANIC " + quotedPos(e) + ": boxify FunD0: variable '" + f.name + "' already has type " +
                TrafosAux::showTyOpt(*entry));
  const std::optional<TypeP> t = getAType(e);
  if (!t) {
    orvo::alwaysTrace("-- WARNING " + quotedPos(e) + ": boxify: NoMatchE, bound to variable '" + f.name +
                      "', has unknown type; trying to get type of variable ...");
    return d;
  }
  // A numbered type variable means the value's type is still open, and no definite ?NOVAL name or
  // wire type could be formed from it.
  const TypeDefs::Tvar* tv = TypeDefs::asTvar(*t);
  if (tv && std::holds_alternative<TypeDefs::Sym>(tv->name))
    orvo::fatal("PANIC: found ty-var attached to exp '" + printed(env, e) + "'; polymorphic types NOT YET SUPPORTED");
  // The reduced type goes into both the constructor's name and its wire type, so that the two
  // refer to the same value type.
  const TypeP v = TrafosAux::redTy(*t);
  return mkDecl(FunD0{
      f.name, mkExp(ConstrE{noValueName(v), {}}, typedOnly(TraMonad::wireTyOver(v, TrafosAux::NameMode::Warn)))});
}

DeclP binding(const TEnv& env, const Forced& forced, const DeclP& d, const FunD0& f, LiftRequests& out) {
  // Handled first, because a missing value has nothing to box: the forced type is not looked at
  // and no request is made.
  if (is<NoMatchE>(f.body)) return noValueBinding(env, d, f);
  orvo::debugTrace([&] { return ".... boxify: FunD0 '" + f.name + "' = ... "; }, 0);
  ExpP body = boxifyExp(env, forced, f.body, out);
  // When boxing gives back the same body the old declaration node is kept, so unchanged bindings
  // stay shared.
  return body == f.body ? d : mkDecl(FunD0{f.name, body});
}

}  // namespace

// ---------------------------------------------------------------- interface

std::pair<DeclP, LiftRequests> liftAllPatts(const TEnv& env, const std::string& name, const LiftKind& kind,
                                            const std::vector<Clause>& clauses) {
  LiftRequests out;
  // Lifting a function moves its right-hand sides into cases without boxing them, so its request
  // list is empty. Boxing that body is a separate step, done by liftedBody when a declaration is
  // processed.
  if (const auto* f = std::get_if<FunctionKind>(&kind)) {
    LiftedFunction lifted = liftFunction(env, name, f->type, clauses);
    return {mkDecl(FunD{name, std::move(lifted.params), lifted.body}), out};
  }
  Match rule = liftBox(env, name, clauses, out);
  // Just the name and the rule carry information here. Inputs, outputs and exceptions are left
  // empty, so a caller that needs the box's interface must take it from elsewhere.
  Body body = UnfairB{{rule}, std::nullopt, {}, {}};
  return {mkDecl(BoxD{name, {}, {}, {}, orvo::Rc<Body>(std::move(body)), Annots()}), out};
}

// The forced type matters for value bindings (FunD0) alone. Functions take theirs from the mark on
// their body and boxes from their result type, so a request that names a function declaration does
// not pass its type on here.
DeclP boxifyDecl(const TEnv& env, const Forced& forced, const DeclP& d, LiftRequests& out) {
  if (const auto* b = as<BoxD>(d)) return boxDecl(env, *b, out);
  if (const auto* x = as<ExprD>(d)) return mkDecl(ExprD{redDTExp(env, x->exp)});
  if (const auto* f = as<FunD>(d)) return funDecl(env, d, *f, out);
  if (const auto* t = as<FunTypeD>(d)) return funTypeDecl(*t);
  if (const auto* u = as<UnionD>(d)) return unionDecl(*u);
  if (const auto* f = as<MFunD>(d)) return mFunDecl(env, d, *f, out);
  if (const auto* f = as<FunD0>(d)) return binding(env, forced, d, *f, out);
  return d;
}

BoxedBindings boxify_bdgs(const TEnv& env, const Decls& bindings, LiftRequests& requests, size_t from,
                          std::vector<std::string> boxified) {
  // The places of each binding name, made once.
  std::unordered_map<std::string, std::vector<size_t>> places;
  // A name may stand at several places; a request for it then boxes the declarations at all of
  // them at the same type.
  for (size_t i = 0; i < bindings.size(); ++i) places[nameofD(bindings[i])].push_back(i);
  std::unordered_set<std::string> known(boxified.begin(), boxified.end());
  BoxedBindings result{bindings, std::move(boxified)};
  // Takes the let's own requests out of the shared list, so that entries before `from`, which
  // belong to enclosing expressions, are neither served nor moved.
  LiftRequests current(requests.begin() + static_cast<std::ptrdiff_t>(from), requests.end());
  requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(from), requests.end());
  // What each iteration leaves, oldest first.
  std::vector<LiftRequests> left;
  while (true) {
    // The type of the last request for each served name.
    std::unordered_map<std::string, TypeP> served;
    LiftRequests rest;
    // Splits the requests into those a binding here can serve and those to hand outwards. For a
    // repeated name the last one wins: x at int followed by x at a wire type boxes x once, at the
    // wire type. Handed-on requests keep their order and repeats.
    for (const auto& r : current) {
      if (places.count(r.first))
        served.insert_or_assign(r.first, r.second);
      else
        rest.push_back(r);
    }
    std::vector<size_t> order;
    for (const auto& s : served) {
      const std::vector<size_t>& at = places.at(s.first);
      order.insert(order.end(), at.begin(), at.end());
    }
    // The order of an unordered map is not fixed, so the places are sorted. Bindings are then
    // boxed in source order, which keeps the order of requests and traces the same from run to
    // run.
    std::sort(order.begin(), order.end());
    LiftRequests fresh;
    // Works on the declarations as the previous iteration left them, so a binding asked for again
    // is boxed from its already rewritten form. Example: with t = (a, b) and a request for t at a
    // bundle type, the first iteration boxes t and collects requests for a and b, and the second
    // boxes a and b.
    for (size_t i : order)
      result.decls[i] = boxifyDecl(env, served.at(nameofD(result.decls[i])), result.decls[i], fresh);
    // Stored before the loop can end, so that the unserved requests of the last iteration are
    // handed on as well.
    left.push_back(std::move(rest));
    if (fresh.empty()) break;
    orvo::debugTrace(
        [&] {
          // The newest entry of left is skipped, because its requests are still contained in
          // current and would be shown twice.
          LiftRequests q = current;
          for (size_t k = left.size() - 1; k-- > 0;) q.insert(q.end(), left[k].begin(), left[k].end());
          return "##!! boxify_bdgs: with bs = " + requestsText(q);
        },
        0);
    // Reached just when another iteration follows, so the names served in the last one are not
    // recorded. In the example of t, a and b, if boxing a and b asks for nothing more, the list
    // holds t alone. The set keeps a name from being listed twice.
    for (size_t i : order)
      if (known.insert(nameofD(bindings[i])).second) result.boxified.push_back(nameofD(bindings[i]));
    current = std::move(fresh);
  }
  // With leftovers A from the first iteration and B from the second, the caller's list is extended
  // by B and then A. An enclosing let serves the last request for a name, so this order decides
  // which type wins there.
  for (auto it = left.rbegin(); it != left.rend(); ++it) requests.insert(requests.end(), it->begin(), it->end());
  return result;
}

// One request list is passed through the whole run. Requests left at the top level are not served
// here but returned, so the caller learns which functions are still wanted in lifted form.
std::pair<AModule, LiftRequests> boxify(const TEnv& ctx, const Forced& forced, const AModule& program) {
  std::pair<AModule, LiftRequests> result{AModule{program.name, {}}, {}};
  result.first.decls.reserve(program.decls.size());
  for (const DeclP& d : program.decls) result.first.decls.push_back(boxifyDecl(ctx, forced, d, result.second));
  return result;
}

}  // namespace Trafos
