#include "typing/bindings.h"

#include <algorithm>

#include "syntax/type_ops.h"
#include "typing/few_vars.h"

#include "syntax/map_vars.h"

namespace Typing {

using TypeDefs::TName;
using TypeDefs::TypeP;

namespace {

// No binding was made at or before it: every bound variable is followed.
constexpr int64_t beforeAll = -1;

TypeP resolvedSince(TcM& m, int64_t since, const TypeP& t);
TypeP resolvedOnce(TcM& m, const TypeP& t);

// Variable v as its type stands now, when it was bound after `since`; the
// binding is shortened to that type on the way. While no binding's type
// names a variable bound before it, every bound variable is followed,
// wherever it stands, and the ends found are shared.
TypeP varEnd(TcM& m, int64_t since, const TypeP& var, const TName& v) {
  const TypeP* bound = m.state.subst.find(v);
  if (!bound) return var;
  const BindingTimes* found = m.state.times.find(v);
  const BindingTimes times = found ? *found : BindingTimes{};
  if (times.made <= since) return var;
  const TypeP range = *bound;
  TypeP end = m.state.namesBound ? resolvedSince(m, times.seen, range) : resolvedOnce(m, range);
  if (!end.same(range)) {
    m.state.subst = m.state.subst.insert(v, end);
    m.state.times = m.state.times.insert(v, BindingTimes{times.made, m.state.clock});
  }
  return end;
}

TypeP resolvedSince(TcM& m, int64_t since, const TypeP& t) {
  return TypeDefs::mapVars(t, [&](const TypeP& var, const TName& v) { return varEnd(m, since, var, v); });
}

// t with every bound variable followed. While the substitution means what
// it meant at the previous application, each node is gone through once, its
// end kept: a type met again, or shared by many, costs nothing more. (Right
// after a binding the ends are not kept: they would be stale at the next.)
TypeP resolvedOnce(TcM& m, const TypeP& t) {
  // A type that names no bound variable is its own end.
  if (const FewVars& f = fewVars(m, t);
      !f.many && std::none_of(f.names.begin(), f.names.end(), [&](const TName& v) { return m.state.subst.find(v); }))
    return t;
  auto child = [&](const TypeP& c) { return resolvedOnce(m, c); };
  if (!m.resolved.keep) {
    if (const TypeDefs::Tvar* v = TypeDefs::asTvar(t)) return varEnd(m, beforeAll, t, v->name);
    return TypeDefs::rebuildType(t, child);
  }
  auto& ends = m.resolved.ends;
  if (auto hit = ends.find(t.get()); hit != ends.end()) return hit->second.second;
  const TypeDefs::Tvar* v = TypeDefs::asTvar(t);
  TypeP end = v ? varEnd(m, beforeAll, t, v->name) : TypeDefs::rebuildType(t, child);
  ends.emplace(t.get(), std::make_pair(t, end));
  return end;
}

// Runs f, keeping the ends found when no binding was made and no
// substitution put in place since the last run; shortening chains on the
// way changes nothing they mean.
template <class F>
auto withEnds(TcM& m, F&& f) {
  const bool unchanged = m.resolved.of.sameAs(m.state.subst);
  if (!unchanged) m.resolved.ends.clear();
  m.resolved.keep = unchanged;
  auto result = f();
  m.resolved.of = m.state.subst;
  return result;
}

bool namesBoundVar(TcM& m, const TypeP& t) {
  for (const TName& w : TypeDefs::tyVars(t))
    if (m.state.subst.find(w)) return true;
  return false;
}

}  // namespace

TypeP resolvedType(TcM& m, const TypeP& t) {
  if (m.state.subst.size() == 0) return t;
  return withEnds(m, [&] { return resolvedOnce(m, t); });
}

TypeP resolvedTypeExcept(TcM& m, const std::vector<TName>& kept, const TypeP& t) {
  if (m.state.subst.size() == 0) return t;
  return withEnds(m, [&] {
    return TypeDefs::mapVars(t, [&](const TypeP& var, const TName& v) {
      return std::find(kept.begin(), kept.end(), v) != kept.end() ? var : resolvedOnce(m, var);
    });
  });
}

void bindType(TcM& m, const TName& v, const TypeP& t, bool asGiven) {
  if (m.state.subst.find(v)) resolvedSubst(m);
  if (asGiven && namesBoundVar(m, t)) m.state.namesBound = true;
  const int64_t now = ++m.state.clock;
  m.state.subst = m.state.subst.insert(v, t);
  m.state.times = m.state.times.insert(v, BindingTimes{now, now});
}

const TSubst& resolvedSubst(TcM& m) {
  std::vector<TName> keys;
  keys.reserve(m.state.subst.size());
  m.state.subst.forEach([&](const TName& v, const TypeP&) { keys.push_back(v); });
  withEnds(m, [&] {
    for (const TName& v : keys) varEnd(m, beforeAll, TypeDefs::mkTvar(v), v);
    return 0;
  });
  return m.state.subst;
}

}  // namespace Typing
