#include "typing/bindings.h"

#include <algorithm>

#include "syntax/map_vars.h"

namespace Typing {

using TypeDefs::TName;
using TypeDefs::TypeP;

namespace {

// No binding was made at or before it: every bound variable is followed.
constexpr int64_t beforeAll = -1;

TypeP resolvedSince(TcM& m, int64_t since, const TypeP& t);

// Variable v as its type stands now, when it was bound after `since`; the
// binding is shortened to that type on the way.
TypeP varEnd(TcM& m, int64_t since, const TypeP& var, const TName& v) {
  const TypeP* bound = m.state.subst.find(v);
  if (!bound) return var;
  const BindingTimes* found = m.state.times.find(v);
  const BindingTimes times = found ? *found : BindingTimes{};
  if (times.made <= since) return var;
  const TypeP range = *bound;
  TypeP end = resolvedSince(m, times.seen, range);
  if (!end.same(range)) {
    m.state.subst = m.state.subst.insert(v, end);
    m.state.times = m.state.times.insert(v, BindingTimes{times.made, m.state.clock});
  }
  return end;
}

TypeP resolvedSince(TcM& m, int64_t since, const TypeP& t) {
  if (m.state.subst.size() == 0) return t;
  return TypeDefs::mapVars(t, [&](const TypeP& var, const TName& v) { return varEnd(m, since, var, v); });
}

}  // namespace

TypeP resolvedType(TcM& m, const TypeP& t) { return resolvedSince(m, beforeAll, t); }

TypeP resolvedTypeExcept(TcM& m, const std::vector<TName>& kept, const TypeP& t) {
  if (m.state.subst.size() == 0) return t;
  return TypeDefs::mapVars(t, [&](const TypeP& var, const TName& v) {
    return std::find(kept.begin(), kept.end(), v) != kept.end() ? var : varEnd(m, beforeAll, var, v);
  });
}

void bindType(TcM& m, const TName& v, const TypeP& t) {
  if (m.state.subst.find(v)) resolvedSubst(m);
  const int64_t now = ++m.state.clock;
  m.state.subst = m.state.subst.insert(v, t);
  m.state.times = m.state.times.insert(v, BindingTimes{now, now});
}

const TSubst& resolvedSubst(TcM& m) {
  std::vector<TName> keys;
  keys.reserve(m.state.subst.size());
  m.state.subst.forEach([&](const TName& v, const TypeP&) { keys.push_back(v); });
  for (const TName& v : keys) varEnd(m, beforeAll, TypeDefs::mkTvar(v), v);
  return m.state.subst;
}

}  // namespace Typing
