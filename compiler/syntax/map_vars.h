// One pass over a type that replaces its variables.
#pragma once

#include <utility>
#include <vector>

#include "syntax/rc.h"
#include "syntax/typedefs.h"

namespace TypeDefs {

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

}  // namespace TypeDefs
