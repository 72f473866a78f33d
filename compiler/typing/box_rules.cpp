/*
 * Types the rules and the handlers of a box in two passes. The first goes through them in order,
 * checking patterns before the result that uses their variables, and gathers the result types.
 * These are then unified into one common type, and the second pass puts the gathered patterns and
 * results under the saved substitution, which is read only after that unification.
 */
#include "typing/box_rules.h"

#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "typing/finish_types.h"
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

// The result checked and finished.
ExpP tcResult(TcM& m, const ExpP& e) { return finishExpTypes(m, tc(m, e)); }

// The first type under the current and then the saved substitution, once
// all are unified.
TypeP commonType(TcM& m, const std::vector<TypeP>& types) {
  // The list must not be empty, as its first type stands for all of them; t_box_rules stops and
  // t_handlers returns early before that could happen.
  unifySizedList(m, types);
  return TypeDefs::applySubst(tcGetField3(m), applyCurrentSubst(m, types.front()));
}

}  // namespace

std::pair<TypeP, std::vector<BoxRule>> t_box_rules(TcM& m, const std::vector<BoxRule>& rules,
                                                   const std::vector<TypeP>& inputTypes) {
  if (rules.empty()) orvo::fatal("expected tuple pattern to match tuple type declaration in box definition");
  std::vector<TypeP> types;
  std::vector<BoxRule> typed;
  for (const auto& [pats, rhs] : rules) {
    tcTryWith(m, [&, &pats = pats, &rhs = rhs](TcM& m) {
      Exps ps;
      // The shorter list sets the end: one pattern against no input types leaves ps empty, which
      // rebuiltRules relies on.
      for (size_t i = 0; i < pats.size() && i < inputTypes.size(); ++i) {
        // The pattern is checked against the declared input type before the right side is typed,
        // because this binds the variables that the right side names.
        hm_pat(m, pats[i], inputTypes[i]);
        ps.push_back(setAType(pats[i], inputTypes[i]));
      }
      ExpP r = tcResult(m, rhs);
      types.push_back(typeOf(r));
      typed.emplace_back(std::move(ps), r);
    });
  }
  // The location is set to the first rule's result before the result types are unified, outside
  // the scope of any single rule.
  tcLocated(getALex(rules.front().second));
  TypeP t = commonType(m, types);
  const TypeDefs::TSubst saved = tcGetField3(m);
  for (auto& [ps, r] : typed) {
    for (ExpP& p : ps) p = underSubst(saved, p);
    r = underSubst(saved, r);
  }
  return {t, std::move(typed)};
}

std::pair<std::optional<TypeP>, std::vector<Handler>> t_handlers(TcM& m, const std::vector<Handler>& handlers) {
  // Handlers may be absent, unlike rules, so an empty list gives no type instead of stopping the
  // compiler.
  if (handlers.empty()) return {std::nullopt, {}};
  std::vector<TypeP> types;
  std::vector<Handler> typed;
  for (const auto& [x, p, e] : handlers) {
    tcTryWith(m, [&, &x = x, &p = p, &e = e](TcM& m) {
      std::optional<GlobalKind> kind = tcQuery2(m, x);
      if (!kind || !std::holds_alternative<GlExn>(*kind))
        orvo::fatal("tried to use non-exception as exception: " + orvo::showString(x));
      // The pattern is checked against the type hm_patt yields for the exception's name, so the
      // name must have passed the test for GlExn first.
      hm_pat(m, p, hm_patt(m, x));
      ExpP r = tcResult(m, e);
      types.push_back(typeOf(r));
      typed.emplace_back(x, p, r);
    });
  }
  TypeP t = commonType(m, types);
  const TypeDefs::TSubst saved = tcGetField3(m);
  for (auto& [x, p, r] : typed) {
    p = underSubst(saved, p);
    r = underSubst(saved, r);
  }
  return {t, std::move(typed)};
}

}  // namespace Typing
