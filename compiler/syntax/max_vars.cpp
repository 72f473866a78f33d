#include "syntax/max_vars.h"

#include "syntax/one_of.h"
#include "syntax/queries.h"
#include "syntax/traversal.h"

namespace AbsSyn {

namespace {

using orvo::OneOf;

// Outside the visitor's template branches, so that the traversal is made once.
int64_t childSum(const ExpP& e) {
  int64_t n = 0;
  forEachChild(e, [&](const ExpP& c) { n += maxVars(c); });
  return n;
}

struct Count {
  const ExpP& e;

  int64_t operator()(const IdE& x) const { return x.name.empty() || isGenName(x.name) || startsUpper(x.name) ? 0 : 1; }
  // Neither the index of a macro name nor a function's clauses count.
  int64_t operator()(const OneOf<MIdE, FnE> auto&) const { return 0; }
  // Of a let only the body, of a case only the patterns.
  int64_t operator()(const OneOf<LetE, GLetE> auto& x) const { return maxVars(x.body); }
  int64_t operator()(const CaseE& x) const {
    int64_t n = 0;
    for (const auto& [pattern, result] : x.rules) n += maxVars(pattern);
    return n;
  }
  // The children's sum; a tail call counts as the application it replaces.
  int64_t operator()(const auto&) const { return childSum(e); }
};

}  // namespace

int64_t maxVars(const ExpP& e) { return std::visit(Count{e}, e->v); }

}  // namespace AbsSyn
