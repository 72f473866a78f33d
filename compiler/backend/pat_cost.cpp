/*
 * Computes the cost of matching patterns by walking the pattern tree twice: patcost counts
 * matches, binds and pushes, while unpacks counts the sub-values taken apart. stackTermSum joins
 * the two for a list of patterns, adding one push per unpacked value. The three list functions
 * differ in which values they count as unpacked and in how they set the stack fields of the sum.
 */
#include "backend/pat_cost.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "syntax/one_of.h"

namespace orvo {

using namespace AbsSyn;

namespace {

Cost sumPatcosts(const NameSet& cons, const Exps& ps) {
  std::vector<Cost> cs;
  for (const ExpP& p : ps) cs.push_back(patcost(cons, p));
  // The extra match is for the enclosing application, tuple or vector itself, so an empty tuple
  // still costs one match.
  return sumCosts(cs) + costWith(&Cost::matches, 1);
}

int64_t sumUnpacks(const Exps& ps) {
  int64_t n = 0;
  for (const ExpP& p : ps) n += unpacks(p);
  return n;
}

// The patterns' costs each with its stack term [term p] * push, summed, and
// the largest stackmax of the terms (0 for none).
std::pair<Cost, int64_t> stackTermSum(const NameSet& cons, const Exps& ps,
                                      const std::function<int64_t(const ExpP&)>& term) {
  std::vector<Cost> cs;
  int64_t peak = 0;
  for (const ExpP& p : ps) {
    Cost c = patcost(cons, p) + costOf(term(p)) * pushCost();
    // The first pattern replaces the initial 0 instead of being compared with it, so 0 is the
    // result only for an empty list.
    peak = cs.empty() ? c.stackmax : std::max(peak, c.stackmax);
    cs.push_back(c);
  }
  return {sumCosts(cs), peak};
}

Cost withPeak(std::pair<Cost, int64_t> sumAndPeak) {
  // Overwrites the stackmax that sumCosts worked out for the whole list with the largest one of a
  // single pattern.
  sumAndPeak.first.stackmax = sumAndPeak.second;
  return sumAndPeak.first;
}

}  // namespace

Cost patcost(const NameSet& cons, const ExpP& p) {
  return std::visit(overloaded{
                        [&](const ApE& x) { return sumPatcosts(cons, x.args); },
                        [&](const TupleE& x) { return sumPatcosts(cons, x.components); },
                        [&](const VectorE& x) { return sumPatcosts(cons, x.elements); },
                        [](const OneOf<BoolE, CharE, FloatE, IntE, WordE, StringE, TimeE> auto&) {
                          return costWith(&Cost::matches, 1);
                        },
                        [&](const IdE& x) {
                          // A name found in cons still counts as a bind but pushes nothing; any
                          // other name is a variable whose value goes on the stack.
                          return costWith(&Cost::binds, 1) + (contains(cons, x.name) ? costOf(0) : pushCost());
                        },
                        [&](const AsE& x) { return (costWith(&Cost::binds, 1) + pushCost()) + patcost(cons, x.pattern); },
                        [&](const BrackE& x) { return patcost(cons, x.inner); },
                        [](const auto&) { return costOf(0); },
                    },
                    p->v);
}

// Each level adds its own number of parts and then those of its parts: (a, (b, c)) gives 2 for the
// outer tuple and 2 for the inner one, 4 in all. Names, constants and other leaves add 0.
int64_t unpacks(const ExpP& p) {
  return std::visit(overloaded{
                        [](const ApE& x) { return static_cast<int64_t>(x.args.size()) + sumUnpacks(x.args); },
                        [](const TupleE& x) {
                          return static_cast<int64_t>(x.components.size()) + sumUnpacks(x.components);
                        },
                        [](const VectorE& x) { return static_cast<int64_t>(x.elements.size()) + sumUnpacks(x.elements); },
                        [](const AsE& x) { return unpacks(x.pattern); },
                        [](const BrackE& x) { return unpacks(x.inner); },
                        [](const auto&) { return int64_t{0}; },
                    },
                    p->v);
}

Cost patscost(const NameSet& cons, const Exps& ps) { return withPeak(stackTermSum(cons, ps, unpacks)); }

Cost argscost(const NameSet& cons, const Exps& ps) {
  // Only stackdepth is cleared below; stackmax stays as sumCosts made it, unlike in patscost.
  Cost c = stackTermSum(cons, ps, unpacks).first;
  c.stackdepth = 0;
  return c;
}

Cost rulepatscost(const NameSet& cons, const Exps& ps) {
  return withPeak(stackTermSum(cons, ps, [](const ExpP& p) {
    const TupleE* t = as<TupleE>(p);
    // The outer tuple's own components are left out: (a, (b, c)) counts 2 here where unpacks gives
    // 4. A pattern that is not a tuple counts 0, even if it has parts.
    return t ? sumUnpacks(t->components) : 0;
  }));
}

}  // namespace orvo
