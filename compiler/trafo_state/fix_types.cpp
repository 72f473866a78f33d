/*
 * Rebuilds function declarations with the types the environment gives them. decl picks funD or
 * mFunD, which look the name up, split its type into argument types and the type left for the
 * body, and pass the body to exp. exp carries that type down to the branches and calls decl again
 * for local declarations. The environment travels as a parameter and is extended on the way, while
 * the set of lifted functions is cached once per fixer.
 */
#include "trafo_state/fix_types.h"

#include <utility>
#include <vector>

#include "printer/fun_types.h"
#include "printer/red_ty.h"
#include "printer/special_entries.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_text.h"
#include "trafo_state/type_list_text.h"

namespace TraMonad {

using namespace AbsSyn;
using TypeDefs::asTarrow;
using Typing::TEnv;
using Typing::TypeScheme;

namespace {

// The variable patterns typed with the types of their positions; those
// beyond the argument types stay as they are.
Exps typedParams(const Exps& ps, const std::vector<TypeDefs::TypeP>& argTys) {
  Exps out;
  out.reserve(ps.size());
  // With patterns x and (a, b) for the types int and (int, bool), x gets int and the tuple pattern
  // stays as it is.
  for (size_t i = 0; i < ps.size(); ++i)
    out.push_back(i < argTys.size() && is<IdE>(ps[i]) ? setAType(ps[i], argTys[i]) : ps[i]);
  return out;
}

// The type of a body after n parameters: one argument type less per
// parameter, the final result once the arrows run out.
TypeDefs::TypeP afterParams(const TypeDefs::TypeP& t, size_t n) {
  TypeDefs::TypeP r = t;
  // For int -> bool -> nat, n = 1 gives bool -> nat and n = 2 gives nat; n = 3 stops at the
  // missing arrow and gives nat too.
  for (size_t i = 0; i < n; ++i) {
    const TypeDefs::Tarrow* a = asTarrow(r);
    if (!a) break;
    r = a->range;
  }
  return r;
}

// env with name bound to t, unless env binds name already.
TEnv bindNew(const TEnv& env, const std::string& name, const TypeDefs::TypeP& t) {
  return env.find(name) ? env : env.insert(name, TypeScheme{{}, t});
}

TEnv bindParams(TEnv env, const Exps& ps, const std::vector<TypeDefs::TypeP>& argTys) {
  // Stops at the shorter of the two lists. Through bindNew a name that occurs twice keeps the type
  // of its first position.
  for (size_t i = 0; i < ps.size() && i < argTys.size(); ++i)
    if (const auto* id = as<IdE>(ps[i])) env = bindNew(env, id->name, argTys[i]);
  return env;
}

}  // namespace

bool TypeFixer::lifted(const std::string& name) {
  // Built from env_ and not from an environment extended with parameters, so local functions are
  // checked against the same set. env_ is a reference, so the environment has to outlive the
  // fixer.
  if (!lifted_) lifted_ = TrafosAux::liftedFctSetInTE(env_);
  return lifted_->count(name) != 0;
}

DeclP TypeFixer::decl(const TEnv& env, const DeclP& d) {
  if (const auto* f = as<FunD>(d)) return funD(env, *f, d);
  if (const auto* f = as<MFunD>(d)) return mFunD(env, *f, d);
  return d;
}

DeclP TypeFixer::funD(const TEnv& env, const FunD& f, const DeclP& d) {
  // Checked before the lookup and before the body is rebuilt, so a missing marker stops the run in
  // either case.
  if (lifted(f.name) && !getAFunProp(f.body))
    orvo::fatal("PANIC: fixAST': FunD: lifted function " + orvo::showString(f.name) +
                " has no is-lifter marker attached to body");
  const TypeScheme* entry = env.find(f.name);
  // A function the environment does not know, such as a local one without an entry, comes back
  // unchanged with its body unvisited.
  if (!entry) return d;
  const TypeDefs::TypeP& t = entry->type;
  std::vector<TypeDefs::TypeP> argTys = TrafosAux::argTypes(t);
  orvo::debugTrace(
      [&] { return "**__ fixing FUN for '" + f.name + "' :: " + TrafosAux::showTy(t) + " ... argTypes= " + typeListText(argTys); },
      0);
  // The body gets what is left after the written parameters: for f :: int -> bool -> nat with one
  // parameter that is bool -> nat, not the final result nat.
  return mkDecl(FunD{f.name, typedParams(f.params, argTys), exp(env, afterParams(t, f.params.size()), f.body)});
}

DeclP TypeFixer::mFunD(const TEnv& env, const MFunD& f, const DeclP& d) {
  const TypeScheme* entry = env.find(f.name);
  if (!entry) return d;
  const TypeDefs::TypeP& t = entry->type;
  std::vector<TypeDefs::TypeP> argTys = TrafosAux::argTypes(t);
  orvo::debugTrace(
      [&] {
        return "**__ fixing MFUN for '" + f.name + "' :: " + TrafosAux::showTy(t) +
               " ... argTypes= " + typeListText(TrafosAux::redTys(argTys)) +
               " ... resType= " + TypeDefs::tyText(TrafosAux::redTy(TrafosAux::finalResultTy(t)));
      },
      0);
  std::vector<Clause> clauses;
  clauses.reserve(f.clauses.size());
  // Handled clause by clause: the body type depends on the number of patterns in that clause, and
  // the variables it binds are not seen by the next clause.
  for (const Clause& c : f.clauses)
    clauses.emplace_back(typedParams(c.first, argTys),
                         exp(bindParams(env, c.first, argTys), afterParams(t, c.first.size()), c.second));
  return mkDecl(MFunD{f.name, std::move(clauses)});
}

// t is the type e must have. The forms handled here are rebuilt with their old annotations and t
// as their type.
ExpP TypeFixer::exp(const TEnv& env, const TypeDefs::TypeP& t, const ExpP& e) {
  if (const auto* x = as<IfE>(e))
    return setAType(mkExp(IfE{x->cond, setAType(x->then_, t), setAType(x->else_, t)}, e->annots), t);
  if (const auto* x = as<CaseE>(e)) {
    const auto* scrutinee = as<IdE>(x->scrutinee);
    // Only a case over a variable is fixed; with another scrutinee the whole expression is
    // returned as it was, rules included.
    if (!scrutinee) return e;
    // A variable pattern stands for the scrutinee's value.
    std::optional<TypeDefs::TypeP> sTy = getAType(x->scrutinee);
    Matches rules;
    rules.reserve(x->rules.size());
    for (const Match& r : x->rules) {
      const auto* v = as<IdE>(r.first);
      // Needs the scrutinee's type. Without it a variable pattern is neither typed nor bound, but
      // the rule's body is still fixed at t.
      if (v && sTy)
        rules.emplace_back(setAType(r.first, *sTy), exp(bindNew(env, v->name, *sTy), t, r.second));
      else
        rules.emplace_back(r.first, exp(env, t, r.second));
    }
    return setAType(mkExp(CaseE{x->scrutinee, std::move(rules)}, e->annots), t);
  }
  // Local declarations are fixed in the environment around the let, so they get no types from each
  // other, only from entries that env already has.
  auto fixedDecls = [&](const Decls& ds) {
    Decls out;
    out.reserve(ds.size());
    for (const DeclP& d : ds) out.push_back(decl(env, d));
    return out;
  };
  if (const auto* x = as<LetE>(e)) return setAType(mkExp(LetE{fixedDecls(x->decls), exp(env, t, x->body)}, e->annots), t);
  if (const auto* x = as<GLetE>(e))
    return setAType(mkExp(GLetE{fixedDecls(x->decls), exp(env, t, x->body)}, e->annots), t);
  // Other forms end the descent and come back untouched; t is not written on them.
  return e;
}

// Makes a new fixer, and with it a new cache of lifted functions, per call. For many declarations
// one shared TypeFixer saves that work.
DeclP fixASTPrime(const TEnv& env, const DeclP& d) { return TypeFixer(env).decl(d); }

ExpP fixExpType(const TEnv& env, const TypeDefs::TypeP& t, const ExpP& e) { return TypeFixer(env).exp(t, e); }

}  // namespace TraMonad
