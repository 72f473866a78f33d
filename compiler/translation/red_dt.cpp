/*
 * Reduces the data types of a program after type checking. redDT sends each declaration to
 * redDTDecl, which picks a helper by its form, and the helpers hand expressions to redDTExp, which
 * dispatches the same way. Calls, tuples and vectors go on to translateExp with a context type,
 * while the other forms are rebuilt here from their reduced parts. Types come from the annotations
 * on the nodes and from the environment, and where a helper needs one that is absent, orvo::fatal
 * stops the run with a message. Inputs are never changed in place, and only conditional and letExp
 * work with an extended copy of the environment.
 */
#include "normal_form/node_texts.h"
#include "printer/builtin_fct_names.h"
#include "printer/doc.h"
#include "printer/fixed_types.h"
#include "printer/fun_types.h"
#include "printer/gen_let.h"
#include "printer/generated_names.h"
#include "printer/pretty.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/source_types.h"
#include "printer/special_entries.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/subst.h"
#include "syntax/traversal.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "translation/bundle_range.h"
#include "translation/let_bindings.h"
#include "translation/pattern_at.h"
#include "translation/translate.h"

namespace Trafos {

using namespace AbsSyn;
using TrafosAux::showTy;
using TypeDefs::TypeP;
using Typing::TEnv;
using Typing::TypeScheme;

namespace {

// The message is a callable, not a string, so that printing whole subtrees is left to debugTrace
// and costs nothing at the call itself.
template <class F>
void trace(F&& message) {
  orvo::debugTrace(std::forward<F>(message), 0);
}

// A declaration or a rule as the printer shows it under env.
template <class N>
std::string printedNode(const TEnv& env, const N& n) {
  return Pretty::renderDoc(Pretty::ppPrime(env, n));
}

std::string kind(const ExpP& e) { return std::to_string(fromEnum(*e)); }

// showTyOpt takes a scheme, so the type is wrapped in one that binds no variables.
std::string schemeText(const TypeP& t) { return TrafosAux::showTyOpt(TypeScheme{{}, t}); }

// The type each of these stops without; the text ends with the node printed.
TypeP typeOrStop(const TEnv& env, const ExpP& e, const std::string& what) {
  std::optional<TypeP> t = getAType(e);
  if (!t) orvo::fatal("PANIC " + quotedPos(e) + ": " + what + printed(env, e));
  return *t;
}

// All elements are reduced under the same environment, as none of them binds a name for the next.
// Order and count are kept, which calls and constructors rely on for their argument positions.
Exps reducedEach(const TEnv& env, const Exps& es) {
  Exps out;
  out.reserve(es.size());
  for (const ExpP& x : es) out.push_back(redDTExp(env, x));
  return out;
}

// ---------------------------------------------------------------- expressions

const TypeP& unitTy() {
  // Built on the first call and then shared; coercion compares argument types with it.
  static const TypeP t = TypeDefs::mkTcon(TypeDefs::mkTdata("?uunit"));
  return t;
}

// The empty tuple ?T0 of type ?tuple0.
ExpP emptyTuple() {
  // No source node stands behind this tuple, so its annotations start empty and hold only the
  // type.
  return mkExp(ConstrE{"?T0", {}}, setAType(Annots(), TypeDefs::mkTcon(TypeDefs::mkTdata("?tuple0"))));
}

// The arguments are reduced first, and only then is the rebuilt call translated at its own
// annotated type. It keeps the annotations of e, since the clauses of translateExp receive the new
// node and not e.
ExpP application(const TEnv& env, const ExpP& e, const ApE& ap) {
  TypeP t = typeOrStop(env, e, "no type-annotation in ApE '");
  trace([&] { return "##** redDT of " + ShowAnnot::ashow(e); });
  return translateExp(env, t, mkExp(ApE{ap.name, reducedEach(env, ap.args)}, e->annots));
}

// The tuple and every component need a type, and no component type may still hold a fresh type
// variable; the loop ends at the first that fails. An empty tuple needs only its own type. The
// components are not reduced here but reach translateExp as they are.
ExpP tuple(const TEnv& env, const ExpP& e, const TupleE& t) {
  std::optional<TypeP> ty = getAType(e);
  bool accepted = ty.has_value();
  for (size_t i = 0; accepted && i < t.components.size(); ++i) {
    std::optional<TypeP> c = getAType(t.components[i]);
    accepted = c && TrafosAux::hasNoFreshTyVars(*c);
  }
  if (!accepted) orvo::fatal("PANIC: redDT: unknown type for '" + printed(env, e) + "' " + quotedPos(e));
  return translateExp(env, TrafosAux::redTy(*ty), e);
}

// Only the vector's own type is required here; its elements go to translateExp unreduced.
ExpP vector(const TEnv& env, const ExpP& e) {
  return translateExp(env, TrafosAux::redTy(typeOrStop(env, e, "no type-annotation in '")), e);
}

// A coercion between types of one name is dropped; any other is a call of
// the conversion function, which the list builtins define for exactly
// these pairs.
ExpP coercion(const TEnv& env, const ExpP& e, const CoerceE& c) {
  // The operand must already be a bare name, because its type is read from that node and the name
  // itself becomes the argument of the conversion call.
  const auto* id = as<IdE>(c.exp);
  if (!id)
    orvo::fatal("PANIC: redDT: CoerceE: expression '" + printed(env, e) + "' (" + kind(c.exp) + ")  not in letnf");
  TypeP target = TrafosAux::redTy(TrafosAux::atype2type(c.target));
  std::optional<TypeP> idTy = getAType(c.exp);
  if (!idTy)
    orvo::fatal("PANIC: redDT: CoerceE: unknown type for id '" + id->name + "' in expression " + printed(env, e));
  std::vector<TypeP> args = TrafosAux::argTypes(*idTy);
  // A name whose type is a function from the unit type alone counts as a value of its result type:
  // with ?uunit -> T the source is T, with a plain T it is T as well. Both sides are reduced
  // before the comparison, so that they are compared in the same form.
  TypeP source = TrafosAux::redTy(args.size() == 1 && args[0] == unitTy() ? TrafosAux::resType(*idTy) : *idTy);
  // The operand comes back with its own annotations, not those of the coercion.
  if (target == source || TrafosAux::tyname(target) == TrafosAux::tyname(source)) return c.exp;
  std::string f = TrafosAux::coercionFctName(source, target);
  trace([&] {
    return ".. coercing id '" + id->name + "' from type '" + showTy(source) + "' (" +
           std::to_string(TypeDefs::fromEnum(source)) + ") to type '" + showTy(target) + "' (" +
           std::to_string(TypeDefs::fromEnum(target)) + "); fct: " + f;
  });
  // The call is annotated with the reduced target, so that later steps see the converted type and
  // not the operand's.
  return mkExp(ApE{f, {c.exp}}, setAType(e->annots, target));
}

ExpP ascription(const TEnv& env, const ExpP& e, const TypeE& t) {
  trace([&] {
    return "-- WARNING " + quotedPos(e) + ": redDT: stripping TypeE off this expression '" + printed(env, e) + "'";
  });
  // The ascribed type is not consulted: the inner expression is reduced by its own annotation, and
  // the annotations of the ascription go with it.
  return redDTExp(env, t.exp);
}

// A constant becomes a call with the empty tuple bound to a fresh name.
ExpP identifier(const TEnv& env, const ExpP& e, const IdE& id) {
  if (!TrafosAux::isConstInTE(id.name, env)) return e;
  // The constant c becomes a let that binds k to ?T0 around the call c k. Binding the tuple first
  // keeps the call's argument a name, and the call takes over the annotations of the constant.
  std::string k = orvo::mkGenName("k");
  return TrafosAux::mkGLetE({{k, emptyTuple()}}, mkExp(ApE{id.name, {mkExp(IdE{k})}}, e->annots));
}

ExpP conditional(const TEnv& env, const ExpP& e, const IfE& c) {
  // The condition is required to be a name and is put into the result unchanged.
  const auto* cond = as<IdE>(c.cond);
  if (!cond) orvo::fatal("PANIC: conditional header not in letnf: " + ShowAnnot::ashow(e));
  TypeP thenTy = typeOrStop(env, c.then_, "no type-annotation in '");
  TypeP elseTy = typeOrStop(env, c.else_, "no type-annotation in '");
  // A condition name that env does not know is entered as Bool, so that a lookup of it inside the
  // branches succeeds. An existing entry is left alone, and the addition ends with the branches.
  TEnv branchEnv = env.find(cond->name) ? env : env.insert(cond->name, TypeScheme{{}, TypeDefs::boolTy()});
  // Each branch is translated at its own annotated type, not at the type of the whole conditional,
  // and the outcome is then reduced. Both branches must carry a type, which is checked before
  // either is touched.
  ExpP thenE = redDTExp(branchEnv, translateExp(branchEnv, thenTy, c.then_));
  ExpP elseE = redDTExp(branchEnv, translateExp(branchEnv, elseTy, c.else_));
  return mkExp(IfE{c.cond, std::move(thenE), std::move(elseE)}, e->annots);
}

// The patterns typed from the head and made constructor patterns; the right
// sides reduced where the case stands, without the pattern variables. The
// result carries the head's annotations.
ExpP caseExp(const TEnv& env, const ExpP& e, const CaseE& c) {
  if (!is<IdE>(c.scrutinee))
    orvo::fatal("PANIC: redDT: unexpected expression '" + ShowAnnot::ashow(e) + "' (" + kind(e) + ")" +
                " noone expects the Spanish Inquisition!");
  // Called only for its stop: the returned type is dropped, because the result is annotated from
  // the head.
  typeOrStop(env, e, "no type-annotation in '");
  std::optional<TypeP> headTy = getAType(c.scrutinee);
  if (!headTy)
    orvo::fatal("PANIC: redDT: unknown type of IdE " + printed(env, c.scrutinee) + " in head of CaseE '" +
                printed(env, e) + "'; anns: " + showAnnots(c.scrutinee->annots) + " ");
  Matches rules;
  rules.reserve(c.rules.size());
  for (const Match& rule : c.rules) {
    trace([&] { return "##.. redDT sees branch " + printedNode(env, rule); });
    // Every pattern is typed from the one head type, since the checker leaves case patterns
    // without types. The place is left at its default, so wildcards here stand for values.
    ExpP p = translatePatAt(env, *headTy, rule.first);
    trace([&] {
      return "##.. PATT '" + printed(env, rule.first) + "' (kind " + kind(rule.first) + ") ---> '" + printed(env, p) +
             "'(kind " + kind(p) + ") ";
    });
    // The original pattern is passed, not p, because translatePatAt has already taken an
    // as-pattern as its inner pattern and p no longer shows the name. For a head v and a pattern
    // that names the whole value x, the right side becomes a let of x to v around it. The wrapping
    // comes before the reduction, so that this let is reduced too.
    rules.emplace_back(std::move(p), redDTExp(env, withAsBinding(rule.first, c.scrutinee, rule.second)));
  }
  // The head's type is reduced only in the new scrutinee node; the annotations given to the case
  // itself are the head's as they were.
  return mkExp(CaseE{TrafosAux::redTyOpt(c.scrutinee), std::move(rules)}, c.scrutinee->annots);
}

// Each binding reduced where the ones before it are known, from their
// reduced forms; the body sees them all.
template <class L>
ExpP letExp(const TEnv& env, const ExpP& e, const L& let, const char* form) {
  // A copy, so that the bindings are visible only within this let and the caller's environment
  // stays as it was.
  TEnv inner = env;
  Decls decls;
  decls.reserve(let.decls.size());
  for (const DeclP& d : let.decls) {
    trace([&] {
      return std::string("##@$ redDT on ") + form + " for " + nameofD(d) + "\nWHICH IS\n " + ShowAnnot::ashow(d);
    });
    // The declaration is reduced before its name is entered, so it does not see itself. The entry
    // is then computed from the reduced form: with a bound before b, the reduction of b finds the
    // reduced type of a.
    decls.push_back(redDTDecl(inner, d));
    auto [name, scheme] = extd_te(inner, decls.back());
    inner = inner.insert(std::move(name), std::move(scheme));
  }
  trace([&] { return "##@$ entering let body " + ShowAnnot::ashow(let.body); });
  ExpP body = redDTExp(inner, let.body);
  // L is the node type that came in, so a LetE stays a LetE and a GLetE a GLetE.
  return mkExp(L{std::move(decls), std::move(body)}, e->annots);
}

// The type of a list cell's argument x from the environment.
const TypeScheme& cellArgScheme(const TEnv& env, const ExpP& e, const std::string& x) {
  // The result refers to the entry inside env, so it must not be used longer than env lives. An
  // entry with bound type variables is refused, because the cell is named after one concrete
  // element type.
  const TypeScheme* s = env.find(x);
  if (!s) orvo::fatal("PANIC: redDT: ConstrE: Unknown type for '" + x + "' in " + printed(env, e));
  if (!s->vars.empty()) orvo::fatal("PANIC: redDT: ConstrE: polymorphic type for '" + x + "' in " + printed(env, e));
  return *s;
}

// A list cell of two names is named as the Cons of its element type.
ExpP constructor(const TEnv& env, const ExpP& e, const ConstrE& c) {
  std::string name = c.constr;
  // Only a cell whose two arguments are both names is renamed here, as their types are looked up
  // by name. Any other ?C keeps its name, and every other constructor passes straight to the
  // reduction of its arguments.
  if (name == "?C" && c.args.size() == 2 && is<IdE>(c.args[0]) && is<IdE>(c.args[1])) {
    const TypeScheme& element = cellArgScheme(env, e, as<IdE>(c.args[0])->name);
    const TypeScheme& rest = cellArgScheme(env, e, as<IdE>(c.args[1])->name);
    // The second argument decides: its type must be a data type whose name begins with ?list and
    // which has exactly one argument. That argument names the Cons. The type of the first argument
    // is only shown in the trace, but its lookup above still stops on an unknown name.
    const TypeDefs::Tcon* list = TypeDefs::asTcon(rest.type);
    if (!list || list->tag.kind != TypeDefs::TagKind::Tdata || !list->tag.name.starts_with("?list") ||
        list->args.size() != 1)
      orvo::fatal("PANIC: builtin constructor 'Cons' applied to 1st arg of type '" + TrafosAux::showTyOpt(rest) +
                  "' (should be List or Vector)");
    name = TrafosAux::consName(list->args[0], TrafosAux::NameMode::Warn);
    trace([&] {
      return ".. ConstrE: 'Cons' applied to type " + TrafosAux::showTyOpt(element) + " and " +
             TrafosAux::showTyOpt(rest) + " --> " + name;
    });
  }
  return mkExp(ConstrE{std::move(name), reducedEach(env, c.args)}, e->annots);
}

// The printer needs the call's type, so the stop shows the source text.
ExpP tailCall(const TEnv& env, const ExpP& e, const ApETC& ap) {
  std::optional<TypeP> t = getAType(e);
  if (!t) orvo::fatal("PANIC " + quotedPos(e) + ": redDT: no type-annotation in ApETC '" + ShowAnnot::ashow(e));
  // The third and fourth fields are handed on untouched; only the arguments are reduced, before
  // the translation as in application.
  return translateExp(env, *t, mkExp(ApETC{ap.name, ap.third, ap.fourth, reducedEach(env, ap.args)}, e->annots));
}

[[noreturn]] void refused(const TEnv& env, const ExpP& e) {
  orvo::fatal("PANIC: redDT: unexpected expression: " + printed(env, e) + "' (" + kind(e) + ")" +
              " noone expects the Spanish Inquisition!");
}

// ---------------------------------------------------------------- declarations

// The type of name in env, which must be a function type.
const TypeScheme& functionEntry(const TEnv& env, const char* form, const std::string& name) {
  // Checked here once, so that callers can split the type into arguments and range without testing
  // for an arrow. The reference points into env.
  const TypeScheme* entry = env.find(name);
  if (!entry) orvo::fatal(std::string("PANIC: redDT: ") + form + " '" + name + "': no function type in TEnv");
  if (!TypeDefs::isArrowTy(entry->type))
    orvo::fatal(std::string("PANIC: redDT: ") + form + " '" + name + "': type " + showTy(entry->type) +
                " is not a function type");
  return *entry;
}

// Each pattern translated at its argument type; surplus patterns stop.
Exps typedPatterns(const TEnv& env, const char* form, const std::string& name, const TypeScheme& entry,
                   const Exps& patterns) {
  std::vector<TypeP> argTys = TrafosAux::argTypesOptSafe(name, entry);
  // This has to precede the loop, which indexes argTys by pattern position. Fewer patterns than
  // argument types are accepted: one pattern for a -> b -> c is typed from a, and b is left over.
  if (patterns.size() > argTys.size())
    orvo::fatal(std::string("PANIC: redDT: ") + form + " '" + name + "': " + std::to_string(patterns.size()) +
                " patterns for type " + showTy(entry.type));
  Exps out;
  out.reserve(patterns.size());
  for (size_t i = 0; i < patterns.size(); ++i) out.push_back(translateExp(env, argTys[i], patterns[i]));
  return out;
}

// The trace of a reduced function: its range after reduction.
std::string rangeText(const TEnv& env, const char* form, const std::string& name) {
  // Called only while a trace message is built, yet its checks stop the run like any other. The
  // whole function type is reduced first and its range taken afterwards, so the arrow is tested
  // again on the reduced type.
  TypeP fty = functionEntry(env, form, name).type;
  trace([&] {
    return std::string("**** ") + form + " of '" + name + "' Beware of tuples underneath this type: " + showTy(fty);
  });
  TypeP reduced = TrafosAux::redTy(fty);
  const TypeDefs::Tarrow* a = TypeDefs::asTarrow(reduced);
  if (!a)
    orvo::fatal(std::string("PANIC: redDT: ") + form + " '" + name + "': type " + showTy(reduced) +
                " is not a function type");
  return schemeText(a->range);
}

DeclP exprDecl(const TEnv& env, const DeclP& d, const ExprD& x) {
  // Tested here because redDTExp returns some forms, such as literals, without asking for a type.
  // The position comes from the declaration.
  if (!getAType(x.exp))
    orvo::fatal("PANIC " + orvo::showString(getALex(d)) + ": no type-annotation in TOP LEVEL EXPRESSION '" +
                printedNode(env, d) + "'; this is a shame if you ask me");
  return mkDecl(ExprD{redDTExp(env, x.exp)});
}

DeclP funDecl(const TEnv& env, const DeclP& d, const FunD& f) {
  const TypeScheme& entry = functionEntry(env, "FunD", f.name);
  // The parameters are typed from the function's entry but are not added to env, so the body is
  // reduced under the environment the caller gave.
  Exps params = typedPatterns(env, "FunD", f.name, entry, f.params);
  DeclP result = mkDecl(FunD{f.name, std::move(params), redDTExp(env, f.body)});
  trace([&] { return "&&&& redDT FunD :" + printedNode(env, d) + rangeText(env, "FunD", f.name); });
  return result;
}

DeclP funTypeDecl(const FunTypeD& f) {
  // The callback only reports: it prints the line for the range r and returns r unchanged. The
  // declaration itself is built by bundleRange.
  DeclP result = bundleRange(f.name, f.type, [](const std::string& name, const TypeP& r) {
    orvo::alwaysTrace("-- " + unbundledCheckText(name, r));
    return r;
  });
  trace([&] {
    return "$$** redDT: converted type '" + ShowAnnot::show(f.type) + "' to type '" +
           showTy(TrafosAux::redTy(TrafosAux::atype2type(f.type)));
  });
  return result;
}

DeclP mfunDecl(const TEnv& env, const DeclP& d, const MFunD& f) {
  // A single clause without patterns is a plain definition, so it becomes a FunD0 and no function
  // type is looked up for its name.
  if (f.clauses.size() == 1 && f.clauses[0].first.empty()) {
    trace([&] { return "'''' Heghlu'meH QaQ jajvam:" + f.name; });
    return mkDecl(FunD0{f.name, redDTExp(env, f.clauses[0].second)});
  }
  std::vector<Clause> clauses;
  clauses.reserve(f.clauses.size());
  // One lookup serves all clauses, and with no clauses it is skipped. Each clause has its patterns
  // typed separately, so clauses may differ in their number of patterns up to the number of
  // argument types.
  if (!f.clauses.empty()) {
    const TypeScheme& entry = functionEntry(env, "MFunD", f.name);
    for (const Clause& c : f.clauses)
      clauses.emplace_back(typedPatterns(env, "MFunD", f.name, entry, c.first), redDTExp(env, c.second));
  }
  trace([&] { return "&&&& redDT MFun :" + printedNode(env, d) + rangeText(env, "MFunD", f.name); });
  return mkDecl(MFunD{f.name, std::move(clauses)});
}

// The names of the program's top-level functions, as "GLOBALS" holds them.
std::string globalsText(const TEnv& env) {
  // The names are kept as the bound variables of this scheme; its type is not read. Without the
  // entry the text is empty, and with names f and g it is both, separated by a comma, in brackets.
  const TypeScheme* g = env.find("GLOBALS");
  if (!g) return "";
  std::string out = "[";
  for (size_t i = 0; i < g->vars.size(); ++i) out += (i ? "," : "") + orvo::showString(TypeDefs::tnameText(g->vars[i]));
  return out + "]";
}

std::string hacks() {
  std::string out;
  for (int i = 0; i < 23; ++i) out += "HACK ";
  return out + " ";
}

// A body naming a known function: a global higher-order function is called
// with no arguments, any other stays.
DeclP knownFunctionBody(const TEnv& env, const DeclP& d, const FunD0& f, const std::string& x, const TypeP& bodyTy) {
  // Starts as the declaration itself, so a name that is neither global nor ends in _fun comes back
  // as the very same node.
  DeclP result = d;
  if (x.ends_with("_fun") || TrafosAux::isGlobalInTE(x, env)) {
    // With a global g, the definition f = g becomes f = g applied to an empty argument list. The
    // call keeps the annotations of the name it replaces.
    result = mkDecl(FunD0{f.name, mkExp(ApE{x, {}}, f.body->annots)});
    trace([&] {
      return "&&** redDT FunD0 '" + f.name + "' :: " + showTy(bodyTy) +
             " body of fct with special name '_fun' (GLOBAL HIGHER-ORDER fct!) has been transformed from IdE to ApE; " +
             hacks();
    });
  }
  trace([&] { return "&&** GLOBALS: " + globalsText(env); });
  return result;
}

DeclP funD0Decl(const TEnv& env, const DeclP& d, const FunD0& f) {
  std::optional<TypeP> a = getAType(f.body);
  if (!a)
    orvo::fatal("PANIC " + quotedPos(f.body) + ": redDT: no type annotation in body of FunD0 '" + f.name + ": " +
                printed(env, f.body));
  // A body that only names a function is settled before any type is reduced. Names that env does
  // not know, or knows with another type, take the general path below.
  if (const auto* id = as<IdE>(f.body)) {
    const TypeScheme* entry = env.find(id->name);
    if (entry && TypeDefs::isArrowTy(entry->type)) return knownFunctionBody(env, d, f, id->name, *a);
  }
  // The substitution is applied before the reduction, so that redTy works on the type with the
  // known variables filled in.
  TypeP t = TrafosAux::redTy(TypeDefs::applySubst(orvo::get_tsubst(1), *a));
  // The body is given t first, because redDTExp takes the context of calls and tuples from the
  // annotation. Its result is then translated at the same t, the reverse of the order in
  // redDTMatch and conditional.
  ExpP body = translateExp(env, t, redDTExp(env, setAType(f.body, t)));
  trace([&] { return "&&&& redDT FunD0 '" + f.name + "' :: " + showTy(t); });
  return mkDecl(FunD0{f.name, std::move(body)});
}

}  // namespace

// A form with its own helper is taken first, then the forms that must not occur, then those
// returned as they are. Whatever is left falls to rebuild, so a new expression form that is not
// listed is walked child by child without a stop.
ExpP redDTExp(const TEnv& env, const ExpP& e) {
  if (const auto* x = as<ApE>(e)) return application(env, e, *x);
  if (const auto* x = as<TupleE>(e)) return tuple(env, e, *x);
  if (is<VectorE>(e)) return vector(env, e);
  if (const auto* x = as<CoerceE>(e)) return coercion(env, e, *x);
  if (const auto* x = as<TypeE>(e)) return ascription(env, e, *x);
  if (const auto* x = as<IdE>(e)) return identifier(env, e, *x);
  if (const auto* x = as<IfE>(e)) return conditional(env, e, *x);
  if (const auto* x = as<CaseE>(e)) return caseExp(env, e, *x);
  if (const auto* x = as<LetE>(e)) return letExp(env, e, *x, "LetE");
  if (const auto* x = as<GLetE>(e)) return letExp(env, e, *x, "GLetE");
  if (const auto* x = as<ConstrE>(e)) return constructor(env, e, *x);
  if (const auto* x = as<ApETC>(e)) return tailCall(env, e, *x);
  if (is<EVectorE, ETupleE, EListE, EConstrE>(e)) refused(env, e);
  // These come back whole: if one of them holds a sub-expression, that part is not reduced.
  if (is<AsE, BoolE, CharE, FloatE, IntE, NatE, WordE, StringE, TimeE, SpaceE, ConsumeE, NoMatchE, WildE, MIdE, UndefE,
         InStreamE, OutStreamE>(e))
    return e;
  // BrackE, FnE (its patterns as expressions), RaiseE, ProfileE, TraceE,
  // VerifyE, WithinE and MacroE: their expressions reduced.
  return rebuild(e, [&](const ExpP& child) { return redDTExp(env, child); });
}

DeclP redDTDecl(const TEnv& env, const DeclP& d) {
  if (const auto* b = std::get_if<BoxD>(&d->v)) {
    // Copied because d is const; only the body is replaced, and the rest of the box is carried
    // over.
    BoxD box = *b;
    box.body = redDTBody(env, *b->body);
    return mkDecl(std::move(box));
  }
  if (const auto* c = std::get_if<ConstantD>(&d->v)) return mkDecl(ConstantD{c->name, redDTExp(env, c->value)});
  if (const auto* x = std::get_if<ExprD>(&d->v)) return exprDecl(env, d, *x);
  if (const auto* f = std::get_if<FunD>(&d->v)) return funDecl(env, d, *f);
  if (const auto* f = std::get_if<FunTypeD>(&d->v)) return funTypeDecl(*f);
  if (const auto* f = std::get_if<MFunD>(&d->v)) return mfunDecl(env, d, *f);
  if (const auto* f = std::get_if<FunD0>(&d->v)) return funD0Decl(env, d, *f);
  // The remaining declaration forms are returned as the same node.
  return d;
}

Body redDTBody(const TEnv& env, const Body& body) {
  auto rules = [&](const Matches& rs) {
    Matches out;
    out.reserve(rs.size());
    for (const Match& r : rs) out.push_back(redDTMatch(env, r));
    return out;
  };
  // The visitor takes the alternative by value, so it changes a copy and the kind of body is
  // preserved. Only RFairB is given a second pass, for rules2; another body kind with a second
  // rule list would need its own branch, or those rules would stay unreduced.
  return std::visit(
      [&](auto b) -> Body {
        b.rules = rules(b.rules);
        if constexpr (std::is_same_v<decltype(b), RFairB>) b.rules2 = rules(b.rules2);
        return b;
      },
      body);
}

Match redDTMatch(const TEnv& env, const Match& rule) {
  // The right side's own annotation is its context and is passed on without being reduced first.
  TypeP t = typeOrStop(env, rule.second, "redDT: no type-annotation in rule right-hand side '");
  Match result{rule.first, redDTExp(env, translateExp(env, t, rule.second))};
  trace([&] { return ".... redDT: applied at pair " + printedNode(env, rule); });
  return result;
}

AModule redDT(const TEnv& env, const AModule& program) {
  Decls decls;
  decls.reserve(program.decls.size());
  // No declaration adds its name to env, so the types of the top-level functions must be in it
  // before this is called; functionEntry stops on one that is not.
  for (const DeclP& d : program.decls) decls.push_back(redDTDecl(env, d));
  return AModule{program.name, std::move(decls)};
}

}  // namespace Trafos
