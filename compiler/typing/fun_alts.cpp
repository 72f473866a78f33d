/*
 * Types a function's clauses against one shared list of argument types and joins the results into
 * a single arrow type. Declared argument types come first in that list, and fresh variables fill
 * it up to the arity. Once the clauses are typed, their body types are unified, and one
 * substitution then goes over the arrow type and every clause.
 */
#include "typing/fun_alts.h"

#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "typing/as_patterns.h"
#include "typing/hm_pat.h"
#include "typing/location.h"
#include "typing/tc.h"
#include "typing/type_of.h"
#include "typing/under_subst.h"
#include "typing/unify.h"
#include "typing/vector_sizes.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

// The argument types of the declared type, as many as it has up to n.
std::vector<TypeP> declaredArgs(const TypeP& declared, size_t n) {
  std::vector<TypeP> args;
  const TypeDefs::Tarrow* a = TypeDefs::asTarrow(declared);
  // For a declared Int -> Bool -> Int, n = 1 gives Int alone, while n = 3 gives Int and Bool and
  // leaves the third argument to the caller's fresh variables.
  for (; a && args.size() < n; a = TypeDefs::asTarrow(a->range)) args.push_back(a->domain);
  return args;
}

}  // namespace

std::pair<TypeP, std::vector<Clause>> tcFunAlts(TcM& m, const std::vector<Clause>& alts,
                                                const std::optional<TypeP>& declared) {
  // Both the arity and the result type are read from the first clause.
  if (alts.empty()) orvo::fatal("PANIC: tcFunAlts: a function without clauses");
  const size_t arity = alts.front().first.size();
  std::vector<TypeP> args = declared ? declaredArgs(*declared, arity) : std::vector<TypeP>{};
  while (args.size() < arity) args.push_back(tcFreshTvar(m));

  std::vector<TypeP> bodyTypes;
  std::vector<Clause> typed;
  for (const auto& [pats, body] : alts) {
    tcTryWith(m, [&, &pats = pats, &body = body](TcM& m) {
      for (size_t i = 0; i < pats.size() && i < args.size(); ++i) hm_pat(m, pats[i], args[i]);
      ExpP b = tc(m, body);
      Exps ps;
      for (const ExpP& p : pats) ps.push_back(tcPattern(m, p));
      bodyTypes.push_back(typeOf(b));
      typed.emplace_back(std::move(ps), b);
    });
  }

  const std::string at = tcLocated(getALex(alts.front().second));
  orvo::debugTrace([&] { return "............................ tc in FUN_ALTS at " + orvo::showString(at); }, 0);
  unifySizedList(m, bodyTypes);
  for (TypeP& a : args) a = applyCurrentSubst(m, a);
  const TypeP f = applyCurrentSubst(m, TypeDefs::mkArrowTy(args, applyCurrentSubst(m, bodyTypes.front())));
  // Read after the last unification, so what a later clause settles also reaches the patterns and
  // bodies of earlier ones.
  const TypeDefs::TSubst saved = tcGetField3(m);
  for (auto& [ps, b] : typed) {
    for (ExpP& p : ps) p = underSubst(saved, p);
    b = underSubst(saved, b);
  }
  return {TypeDefs::applySubst(saved, f), std::move(typed)};
}

}  // namespace Typing
