#include "syntax/subst.h"

#include <algorithm>

namespace TypeDefs {

namespace {

// Rebuilds t with replace(node, name) for every variable; unchanged parts are shared.
template <class Replace>
TypeP mapVars(const TypeP& t, const Replace& replace) {
  return std::visit(orvo::overloaded{[&](const Tvar& v) { return replace(t, v.name); },
                                     [&](const Tcon& c) {
                                       std::vector<TypeP> args;
                                       args.reserve(c.args.size());
                                       bool same = true;
                                       for (const TypeP& a : c.args) {
                                         args.push_back(mapVars(a, replace));
                                         same = same && args.back().same(a);
                                       }
                                       return same ? t : mkTcon(c.tag, std::move(args));
                                     },
                                     [&](const Tarrow& a) {
                                       TypeP d = mapVars(a.domain, replace), r = mapVars(a.range, replace);
                                       return d.same(a.domain) && r.same(a.range) ? t : mkTarrow(d, r);
                                     }},
                    t->v);
}

}  // namespace

TypeP applySubst(const TSubst& s, const TypeP& t) {
  // Nothing to replace: mapVars would give t itself.
  if (s.size() == 0) return t;
  return mapVars(t, [&](const TypeP& var, const TName& v) {
    const TypeP* bound = s.find(v);
    return bound ? *bound : var;
  });
}

TypeP applySubstExcept(const TSubst& s, const std::vector<TName>& kept, const TypeP& t) {
  if (s.size() == 0) return t;
  return mapVars(t, [&](const TypeP& var, const TName& v) {
    if (std::find(kept.begin(), kept.end(), v) != kept.end()) return var;
    const TypeP* bound = s.find(v);
    return bound ? *bound : var;
  });
}

TypeP applySubst2(const TRenaming& m, const TypeP& t) {
  return mapVars(t, [&](const TypeP& var, const TName& v) {
    for (auto pair = m.rbegin(); pair != m.rend(); ++pair)
      if (pair->first == v) return mkTvar(pair->second);
    return var;
  });
}

}  // namespace TypeDefs
