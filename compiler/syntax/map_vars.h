// Passes over a type that replace its variables.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "syntax/rc.h"
#include "syntax/typedefs.h"

namespace TypeDefs {

// One level: the constructed type or arrow t with each child c replaced by
// child(c); t itself when no child changes. A variable is given back as it is.
template <class Child>
TypeP rebuildType(const TypeP& t, const Child& child) {
  return std::visit(orvo::overloaded{[&](const Tvar&) { return t; },
                                     [&](const Tcon& c) {
                                       std::vector<TypeP> args;  // filled once an argument changes
                                       bool changed = false;
                                       for (size_t i = 0; i < c.args.size(); ++i) {
                                         TypeP a = child(c.args[i]);
                                         if (!changed && !a.same(c.args[i])) {
                                           changed = true;
                                           args.reserve(c.args.size());
                                           args.assign(c.args.begin(), c.args.begin() + static_cast<std::ptrdiff_t>(i));
                                         }
                                         if (changed) args.push_back(std::move(a));
                                       }
                                       return changed ? mkTcon(c.tag, std::move(args)) : t;
                                     },
                                     [&](const Tarrow& a) {
                                       TypeP d = child(a.domain), r = child(a.range);
                                       return d.same(a.domain) && r.same(a.range) ? t : mkTarrow(d, r);
                                     }},
                    t->v);
}

// Rebuilds t with replace(node, name) for every variable; unchanged parts are shared.
template <class Replace>
TypeP mapVars(const TypeP& t, const Replace& replace) {
  if (const Tvar* v = asTvar(t)) return replace(t, v->name);
  return rebuildType(t, [&](const TypeP& c) { return mapVars(c, replace); });
}

}  // namespace TypeDefs
