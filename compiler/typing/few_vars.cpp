/*
 * Computes the variables of a type bottom-up, merging the cached results of its parts, and gives
 * up on listing them once there are too many. namesVar answers from that list where it can and
 * otherwise descends until it reaches parts that have one.
 */
#include "typing/few_vars.h"

#include <algorithm>

namespace Typing {

using TypeDefs::TName;
using TypeDefs::TypeP;

namespace {

void add(FewVars& into, const FewVars& part) {
  if (into.many) return;
  if (part.many) {
    into = FewVars{true, {}};
    return;
  }
  for (const TName& v : part.names) {
    // Known names are skipped before the size is tested, so a full list still accepts repeats.
    // With a limit of 4, adding c, d, e to a, b, c skips c, appends d and turns many at e.
    if (std::find(into.names.begin(), into.names.end(), v) != into.names.end()) continue;
    if (into.names.size() == maxFewVars) {
      into = FewVars{true, {}};
      return;
    }
    into.names.push_back(v);
  }
}

FewVars computed(TcM& m, const TypeP& t) {
  FewVars f;
  std::visit(orvo::overloaded{[&](const TypeDefs::Tvar& v) { f.names.push_back(v.name); },
                              [&](const TypeDefs::Tcon& c) {
                                for (const TypeP& a : c.args) add(f, fewVars(m, a));
                              },
                              [&](const TypeDefs::Tarrow& a) {
                                add(f, fewVars(m, a.domain));
                                add(f, fewVars(m, a.range));
                              }},
             t->v);
  return f;
}

}  // namespace

const FewVars& fewVars(TcM& m, const TypeP& t) {
  // The key is the node's address, so equal types built separately have separate entries.
  if (auto hit = m.typeVars.find(t.get()); hit != m.typeVars.end()) return hit->second.second;
  FewVars f = computed(m, t);
  return m.typeVars.emplace(t.get(), std::make_pair(t, std::move(f))).first->second.second;
}

bool namesVar(TcM& m, const TName& v, const TypeP& t) {
  // When many is set the names are empty and say nothing about v, hence the descent below. It may
  // add cache entries, and f is not read after it starts.
  const FewVars& f = fewVars(m, t);
  if (!f.many) return std::find(f.names.begin(), f.names.end(), v) != f.names.end();
  return std::visit(orvo::overloaded{[&](const TypeDefs::Tvar& w) { return w.name == v; },
                                     [&](const TypeDefs::Tcon& c) {
                                       return std::any_of(c.args.begin(), c.args.end(),
                                                          [&](const TypeP& a) { return namesVar(m, v, a); });
                                     },
                                     [&](const TypeDefs::Tarrow& a) {
                                       return namesVar(m, v, a.domain) || namesVar(m, v, a.range);
                                     }},
                    t->v);
}

}  // namespace Typing
