#include "typing/dependency.h"

#include <algorithm>

namespace Typing {

using namespace AbsSyn;

namespace {

void patternVars(const Names& excluded, const ExpP& p, Names& out) {
  std::visit(orvo::overloaded{
                 [&](const IdE& e) {
                   if (std::find(excluded.begin(), excluded.end(), e.name) == excluded.end()) out.push_back(e.name);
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
  Names out;
  for (const ExpP& p : patterns) patternVars(excluded, p, out);
  return out;
}

}  // namespace Typing
