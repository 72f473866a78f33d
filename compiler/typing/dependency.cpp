/*
 * Finds the variables that patterns bind by descending recursively and appending to one output
 * list. The public functions all reach patternVars through usedNamesExcept; usedNames merely wraps
 * its list as a predicate over a local set, which lives long enough because the search ends before
 * it returns.
 */
#include "typing/dependency.h"

#include <algorithm>
#include <set>
#include <string>

namespace Typing {

using namespace AbsSyn;

namespace {

void patternVars(const ExcludedFn& excluded, const ExpP& p, Names& out) {
  std::visit(orvo::overloaded{
                 [&](const IdE& e) {
                   if (!excluded(e.name)) out.push_back(e.name);
                 },
                 [&](const AsE& e) {
                   out.push_back(e.name);
                   patternVars(excluded, e.pattern, out);
                 },
                 [&](const ApE& e) {
                   // The applied name itself binds nothing, so the search goes straight to the
                   // arguments.
                   for (const ExpP& a : e.args) patternVars(excluded, a, out);
                 },
                 [&](const TupleE& e) {
                   for (const ExpP& a : e.components) patternVars(excluded, a, out);
                 },
                 [&](const VectorE& e) {
                   for (const ExpP& a : e.elements) patternVars(excluded, a, out);
                 },
                 [&](const BrackE& e) { patternVars(excluded, e.inner, out); },
                 [](const auto&) {},
             },
             p->v);
}

}  // namespace

Names usedNames(const Names& excluded, const Exps& patterns) {
  const std::set<std::string> skip(excluded.begin(), excluded.end());
  return usedNamesExcept([&](const std::string& n) { return skip.contains(n); }, patterns);
}

Names usedNamesExcept(const ExcludedFn& excluded, const Exps& patterns) {
  Names out;
  for (const ExpP& p : patterns) patternVars(excluded, p, out);
  return out;
}

int64_t usedNamesBy(const ExcludedFn& excluded, const std::vector<Clause>& clauses) {
  size_t most = 0;
  for (const Clause& c : clauses) {
    Names names = usedNamesExcept(excluded, c.first);
    // The set drops repeats within a clause: clauses binding x, y and x, x count 2 and 1, and the
    // result is 2.
    most = std::max(most, std::set<std::string>(names.begin(), names.end()).size());
  }
  return static_cast<int64_t>(most);
}

}  // namespace Typing
