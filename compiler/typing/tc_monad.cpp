/*
 * Implements the primitive steps on the checker's state, which they change in place. Reads of the
 * current substitution go through the resolving helpers, so callers see bindings followed to their
 * ends. Beside the type environment runs a cache of its open entries: tcExtendTypeEnv keeps it in
 * step, openEntries rebuilds it when the environment was replaced some other way, and
 * tcInstantiate walks it to find the free variables.
 */
#include "typing/tc_monad.h"

#include <algorithm>
#include <set>

#include "syntax/type_ops.h"

namespace Typing {

namespace {

// Appends to `out` the variables free in the scheme's type under the
// substitution without its quantified variables (`bound`, sorted), in order
// of first occurrence and not yet in `seen`. The same list as the variables
// of the substituted type, but without building that type.
void freeVars(TcM& m, const std::vector<TypeDefs::TName>& bound, const TypeDefs::TypeP& t,
              std::set<TypeDefs::TName>& seen, std::vector<TypeDefs::TName>& out) {
  auto isBound = [&](const TypeDefs::TName& v) { return std::binary_search(bound.begin(), bound.end(), v); };
  auto note = [&](const TypeDefs::TName& v) {
    if (!isBound(v) && seen.insert(v).second) out.push_back(v);
  };
  std::visit(orvo::overloaded{[&](const TypeDefs::Tvar& v) {
                                // Tested before resolving, since the substitution may bind a
                                // variable of the same name that the scheme quantifies. For the
                                // scheme ([t0], t0->t1) with t1 bound to t2->int, t0 is skipped
                                // and t1 resolves to a type that adds t2.
                                if (isBound(v.name)) return;
                                for (const TypeDefs::TName& w : TypeDefs::tyVars(resolvedType(m, t))) note(w);
                              },
                              [&](const TypeDefs::Tcon& c) {
                                for (const TypeDefs::TypeP& a : c.args) freeVars(m, bound, a, seen, out);
                              },
                              [&](const TypeDefs::Tarrow& a) {
                                freeVars(m, bound, a.domain, seen, out);
                                freeVars(m, bound, a.range, seen, out);
                              }},
             t->v);
}

bool isOpen(const TypeScheme& scheme) {
  for (const TypeDefs::TName& v : TypeDefs::tyVars(scheme.type))
    if (std::find(scheme.vars.begin(), scheme.vars.end(), v) == scheme.vars.end()) return true;
  return false;
}

// The open entries of the current type environment.
const OpenEntries& openEntries(TcM& m) {
  OpenEntries& open = m.openEntries;
  // The cache holds for one environment only; tcPutState or tcWithState may have put another in
  // place, and then the list is built anew from all entries.
  if (open.of.sameAs(m.state.typeEnv)) return open;
  open = OpenEntries{m.state.typeEnv, {}};
  open.of.forEach([&](const std::string& name, const TypeScheme& scheme) {
    if (isOpen(scheme)) open.names = open.names.insert(name, {});
  });
  return open;
}

}  // namespace

void tcThrow(TcError e) { throw e; }

TcState tcGetState(TcM& m) { return m.state; }
void tcPutState(TcM& m, TcState s) { m.state = std::move(s); }

int64_t tcGetCounter(TcM& m) { return m.state.counter; }
void tcSetCounter(TcM& m, int64_t n) { m.state.counter = n; }

TSubst tcGetSubst(TcM& m) { return resolvedSubst(m); }
void tcSetSubst(TcM& m, TSubst s) {
  m.state.subst = std::move(s);
  // Times belong to the bindings they were recorded for. Left in place, they would be applied to
  // new bindings of the same variables.
  m.state.times = {};
  m.state.namesBound = true;
}
TSubst tcGetField3(TcM& m) { return m.state.savedSubst; }
void tcSetField3(TcM& m, TSubst s) { m.state.savedSubst = std::move(s); }

// The counter is read, then raised: at 0 this gives t0 and leaves 1. Setting the counter back
// makes later names repeat earlier ones.
TypeDefs::TName tcFreshName(TcM& m) { return TypeDefs::mkSymName(m.state.counter++); }
TypeDefs::TypeP tcFreshTvar(TcM& m) { return TypeDefs::mkTvar(tcFreshName(m)); }

TEnv tcGetTypeEnv(TcM& m) { return m.state.typeEnv; }

void tcExtendTypeEnv(TcM& m, const std::string& name, TypeScheme scheme) {
  // Binding a name again to an equal scheme (a definition checked at its
  // declared type) leaves the environment as it is, and its snapshots shared.
  if (const TypeScheme* bound = m.state.typeEnv.find(name); bound && *bound == scheme) return;
  OpenEntries& open = m.openEntries;
  // Both must be computed before the insert, which replaces the environment compared here and
  // moves the scheme away.
  const bool kept = open.of.sameAs(m.state.typeEnv), isopen = isOpen(scheme);
  m.state.typeEnv = m.state.typeEnv.insert(name, std::move(scheme));
  // A cache that was already out of step is not patched; openEntries rebuilds it on its next use.
  if (!kept) return;
  open.of = m.state.typeEnv;
  // The erase matters when an open name is bound again to a closed scheme, which must leave the
  // list.
  open.names = isopen ? open.names.insert(name, {}) : open.names.erase(name);
}

std::optional<TypeScheme> tcLookupMaybe(TcM& m, const std::string& name) {
  const TypeScheme* scheme = m.state.typeEnv.find(name);
  if (!scheme) return std::nullopt;
  // With t1 bound to int, ([t0], t0->t1) comes back as ([t0], t0->int), even if t0 has a binding
  // too.
  return TypeScheme{scheme->vars, resolvedTypeExcept(m, scheme->vars, scheme->type)};
}

std::vector<TypeDefs::TName> tcInstantiate(TcM& m) {
  std::vector<TypeDefs::TName> free;
  std::set<TypeDefs::TName> seen;
  std::vector<TypeDefs::TName> bound;
  openEntries(m).names.forEach([&](const std::string& name, std::monostate) {
    // The lookup cannot miss: openEntries has just matched its names to this environment.
    const TypeScheme& scheme = *m.state.typeEnv.find(name);
    bound.assign(scheme.vars.begin(), scheme.vars.end());
    // freeVars looks variables up by binary search, so it needs a sorted copy; the scheme's own
    // order stays.
    std::sort(bound.begin(), bound.end());
    freeVars(m, bound, scheme.type, seen, free);
  });
  return free;
}

void tcExtendGlobalEnv(TcM& m, const std::string& name, GlobalKind kind) {
  m.state.globalEnv = m.state.globalEnv.insert(name, std::move(kind));
}

void tcSetField5(TcM& m, const std::string& name) { m.state.globalEnv = m.state.globalEnv.erase(name); }

std::optional<GlobalKind> tcQuery2(TcM& m, const std::string& name) { return orvo::envLookup(m.state.globalEnv, name); }

std::vector<std::string> tcQuery1(TcM& m) {
  std::vector<std::string> names;
  m.state.globalEnv.forEach([&](const std::string& name, const GlobalKind& kind) {
    if (std::holds_alternative<GlCons>(kind)) names.push_back(name);
  });
  return names;
}

}  // namespace Typing
