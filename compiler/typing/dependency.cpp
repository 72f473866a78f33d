#include "typing/dependency.h"

#include <algorithm>
#include <set>
#include <string>

namespace Typing {

using namespace AbsSyn;

namespace {

void patternVars(const std::set<std::string>& excluded, const ExpP& p, Names& out) {
  std::visit(orvo::overloaded{
                 [&](const IdE& e) {
                   if (!excluded.contains(e.name)) out.push_back(e.name);
                 },
                 [&](const AsE& e) {
                   out.push_back(e.name);
                   patternVars(excluded, e.pattern, out);
                 },
                 [&](const ApE& e) {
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
  Names out;
  for (const ExpP& p : patterns) patternVars(skip, p, out);
  return out;
}

int64_t usedNamesBy(const Names& excluded, const std::vector<Clause>& clauses) {
  int64_t most = 0;
  for (const Clause& c : clauses) {
    Names vars = usedNames(excluded, c.first);
    most = std::max(most, static_cast<int64_t>(std::set<std::string>(vars.begin(), vars.end()).size()));
  }
  return most;
}

}  // namespace Typing
