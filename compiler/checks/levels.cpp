/*
 * Works out which language level an expression or type requires by taking the maximum over its
 * parts. expLevel and clt are the recursive walks over expressions and types; Measure bundles the
 * environment for the expression forms that need more than a plain maximum, and calls back into
 * expLevel. Names are resolved through a LevelEnv, which a let extends for its body without
 * changing the outer one. The maxima compare enumerators, so the order in which OrvoLevel declares
 * them is the ranking, with HWOrvo as the neutral start.
 */
#include "checks/levels.h"

#include <algorithm>

#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

using L = OrvoLevel;

// The literals 0 and 1 stay at HWOrvo; 2 or -1 gives FSMOrvo.
L smallNumber(int64_t v) { return v == 0 || v == 1 ? L::HWOrvo : L::FSMOrvo; }
// Size 1 alone qualifies here; 0 does not.
L smallSize(int64_t n) { return n == 1 ? L::HWOrvo : L::FSMOrvo; }

L funTypeLevel(const TypeP& t) {
  const auto* f = as<FunT>(t);
  if (!f) return L::FSMOrvo;
  // A range that is itself a function means a curried type: int -> int is FSMOrvo, int -> int ->
  // int is HOOrvo.
  return std::max(funTypeLevel(f->domain), as<FunT>(f->range) ? L::HOOrvo : L::FSMOrvo);
}

std::optional<size_t> arity(const Arities& arities, const std::string& name) {
  auto it = arities.find(name);
  // No entry differs from arity 0: callers skip the argument count check for names without one.
  if (it == arities.end()) return std::nullopt;
  return it->second;
}

// Parts are measured in the order written: braced lists are evaluated left
// to right, so the first form without a level met is the one reported.
struct Measure {
  // Both members are references, so a Measure must not outlive the tables it was made from.
  const Arities& arities;
  const LevelEnv& env;

  L operator()(const ExpP& e) const { return expLevel(arities, env, e); }
  // An empty list gives from, which lets a caller set a minimum level.
  L all(const Exps& es, L from = L::HWOrvo) const {
    for (const ExpP& e : es) from = std::max(from, (*this)(e));
    return from;
  }

  L application(const ApE& x) const {
    // Binary "++" depends on its operands alone; neither the environment nor the arities are
    // asked.
    if (x.name == "++" && x.args.size() == 2) return std::max({(*this)(x.args[0]), (*this)(x.args[1])});
    // An unknown function counts as HOOrvo, whereas an unknown plain identifier counts as HWOrvo.
    L level = env.lookup(x.name).value_or(L::HOOrvo);
    std::optional<size_t> n = arity(arities, x.name);
    // A call with too few or too many arguments is at least HOOrvo: f of arity 2 at level HWOrvo,
    // applied to one argument, gives HOOrvo.
    if (n && *n != x.args.size()) level = std::max(level, L::HOOrvo);
    return all(x.args, level);
  }

  L identifier(const IdE& x) const {
    L level = env.lookup(x.name).value_or(L::HWOrvo);
    std::optional<size_t> n = arity(arities, x.name);
    // A function named without being applied is used as a value, hence HOOrvo; arity 0 is an
    // ordinary constant and keeps its level.
    return n && *n > 0 ? std::max(level, L::HOOrvo) : level;
  }

  // A local definition: a value has the level of its expression, a local
  // function is FullOrvo.
  std::optional<L> localLevel(const DeclP& d) const {
    if (const auto* f = as<FunD>(d)) return f->params.empty() ? (*this)(f->body) : L::FullOrvo;
    if (const auto* f = as<FunD0>(d)) return (*this)(f->body);
    if (const auto* f = as<MFunD>(d)) {
      L level = L::HWOrvo;
      for (const Clause& c : f->clauses) {
        // One clause with patterns settles the level, and later clauses are not measured.
        if (!c.first.empty()) return L::FullOrvo;
        level = std::max(level, (*this)(c.second));
      }
      return level;
    }
    // Other declarations have no level; let skips them and does not bind their names.
    return std::nullopt;
  }

  L let(const LetE& x) const {
    L level = L::HWOrvo;
    // Definitions are measured in the outer environment, and inner collects their levels for the
    // body.
    LevelEnv inner = env;
    for (const DeclP& d : x.decls)
      if (std::optional<L> l = localLevel(d)) {
        // A definition counts even if the body does not use it.
        level = std::max(level, *l);
        inner = inner.with(*declName(d), *l);
      }
    return std::max(level, expLevel(arities, inner, x.body));
  }

  static const std::string* declName(const DeclP& d) {
    if (const auto* f = as<FunD>(d)) return &f->name;
    if (const auto* f = as<FunD0>(d)) return &f->name;
    // std::get would throw on another kind; let calls this only after localLevel returned a level,
    // which leaves MFunD as the remaining case.
    return &std::get<MFunD>(d->v).name;
  }
};

}  // namespace

OrvoLevel maxLevel(const std::vector<OrvoLevel>& levels) {
  // max_element of an empty range is its end and must not be dereferenced.
  return levels.empty() ? L::HWOrvo : *std::max_element(levels.begin(), levels.end());
}

LevelEnv LevelEnv::with(const std::string& name, OrvoLevel level) const {
  LevelEnv e = *this;
  // The insertion yields a new map for the copy, so the environment this is called on keeps its
  // old bindings.
  e.front_ = front_.insert(name, level);
  return e;
}

std::optional<OrvoLevel> LevelEnv::lookup(const std::string& name) const {
  // Local bindings are searched first and so hide program names; without a program the name stays
  // unknown.
  if (const OrvoLevel* l = front_.find(name)) return *l;
  return program_ ? program_->level(name) : std::nullopt;
}

OrvoLevel clt(const LevelEnv& env, const TypeP& t) {
  return std::visit(orvo::overloaded{
                        [](const BoolT&) { return L::HWOrvo; },
                        [](const CharT&) { return L::FSMOrvo; },
                        [](const WordT& x) { return smallSize(x.size); },
                        [](const NatT& x) { return smallSize(x.size); },
                        [](const IntT& x) { return smallSize(x.size); },
                        [](const FloatT&) { return L::FSMOrvo; },
                        [](const StringT&) { return L::FSMOrvo; },
                        [&](const FunT&) { return funTypeLevel(t); },
                        [](const VarT&) { return L::HWOrvo; },
                        [&](const ConT& x) {
                          // An undeclared type name counts as FSMOrvo, and its arguments can raise
                          // that further.
                          L level = env.lookup(x.name).value_or(L::FSMOrvo);
                          for (const TypeP& a : x.args) level = std::max(level, clt(env, a));
                          return level;
                        },
                        [&](const ListT& x) { return std::max(L::PROrvo, clt(env, x.element)); },
                        [&](const TupleT& x) {
                          L level = L::HWOrvo;
                          // A pair of a bool and an 8-bit word is FSMOrvo, the higher of HWOrvo
                          // and FSMOrvo; an empty tuple stays at HWOrvo.
                          for (const TypeP& c : x.components) level = std::max(level, clt(env, c));
                          return level;
                        },
                        [&](const VectorT& x) { return clt(env, x.element); },
                        [](const MacroVectorT&) -> L { orvo::fatal("PANIC: clt: unexpected macro vector type"); },
                    },
                    t->v);
}

OrvoLevel expLevel(const Arities& arities, const LevelEnv& env, const ExpP& e) {
  Measure m{arities, env};
  return std::visit(orvo::overloaded{
                        [&](const ApE& x) { return m.application(x); },
                        [&](const AsE& x) { return m(x.pattern); },
                        [](const BoolE&) { return L::HWOrvo; },
                        [](const CharE&) { return L::FSMOrvo; },
                        [](const FloatE&) { return L::FSMOrvo; },
                        [](const StringE&) { return L::FSMOrvo; },
                        [](const TimeE&) { return L::FSMOrvo; },
                        [](const SpaceE&) { return L::FSMOrvo; },
                        [](const IntE& x) { return smallNumber(x.value); },
                        [](const NatE& x) { return smallNumber(x.value); },
                        [](const WordE& x) { return smallNumber(x.value); },
                        [&](const TupleE& x) { return m.all(x.components); },
                        [&](const VectorE& x) { return m.all(x.elements); },
                        [&](const BrackE& x) { return m(x.inner); },
                        [&](const CoerceE& x) {
                          return std::max({m(x.exp), clt(env, x.target)});
                        },
                        [&](const TypeE& x) {
                          return std::max({m(x.exp), clt(env, x.type)});
                        },
                        [&](const IdE& x) { return m.identifier(x); },
                        [&](const IfE& x) {
                          // A conditional needs at least FSMOrvo, even when its condition and both
                          // branches are HWOrvo.
                          return m.all({x.cond, x.then_, x.else_}, L::FSMOrvo);
                        },
                        [&](const CaseE& x) {
                          // The scrutinee is measured before the rules, so an unsupported form in
                          // it is reported first.
                          return std::max({m(x.scrutinee), matchesLevel(arities, env, x.rules)});
                        },
                        [&](const LetE& x) { return m.let(x); },
                        [&](const RaiseE& x) { return std::max(L::FSMOrvo, m(x.arg)); },
                        [&](const ProfileE& x) { return m(x.exp); },
                        [&](const VerifyE& x) { return m(x.exp); },
                        [&](const TraceE& x) {
                          return std::max({m(x.first), m(x.second)});
                        },
                        [&](const WithinE& x) { return m(x.exp); },
                        [](const ConsumeE&) { return L::HWOrvo; },
                        [](const NoMatchE&) { return L::HWOrvo; },
                        [](const WildE&) { return L::HWOrvo; },
                        [](const UndefE&) { return L::HWOrvo; },
                        [&](const auto&) -> L { orvo::fatal("Cannot determine level of: " + ShowAnnot::ashow(e)); },
                    },
                    e->v);
}

OrvoLevel matchesLevel(const Arities& arities, const LevelEnv& env, const Matches& alts) {
  // Patterns count as well as right-hand sides: matching on the literal 2 lifts the result to
  // FSMOrvo even if the right-hand sides are HWOrvo.
  L level = L::HWOrvo;
  for (const Match& a : alts)
    level = std::max({level, expLevel(arities, env, a.first), expLevel(arities, env, a.second)});
  return level;
}

}  // namespace AbsSyn
