// Type-checking computations: running them, and the primitive operations on
// their state. A computation is a callable taking TcM& and returning its
// value; steps run in sequence, and a failing step (tcThrow) ends the whole
// computation with its error and the state it reached. Only runTc catches
// the error. The scoped operations put back what they restore only when their
// computation succeeds; on failure the error carries the state of the failing
// step.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "typing/bindings.h"
#include "typing/tc_error.h"
#include "typing/tc_state.h"

namespace Typing {

// The value type of a computation's outcome: its result, or std::monostate
// for a computation without one.
template <class F>
using TcValue =
    std::conditional_t<std::is_void_v<std::invoke_result_t<F&, TcM&>>, std::monostate, std::invoke_result_t<F&, TcM&>>;

// What runTc returns: the error or the value, and the final state.
template <class T>
struct TcRun {
  std::variant<TcError, T> outcome;
  TcState state;

  bool failed() const { return outcome.index() == 0; }
  const TcError& error() const { return std::get<0>(outcome); }
  const T& value() const { return std::get<1>(outcome); }
};

namespace detail {
// Runs body; when it returns, calls restore and hands the value on.
template <class F, class Restore>
decltype(auto) runThenRestore(TcM& m, F& body, Restore&& restore) {
  if constexpr (std::is_void_v<std::invoke_result_t<F&, TcM&>>) {
    body(m);
    restore();
  } else {
    auto value = body(m);
    restore();
    return value;
  }
}
}  // namespace detail

// Runs comp from counter 0, empty substitutions and the two environments;
// the state it returns holds the idempotent substitution.
template <class F>
TcRun<TcValue<F>> runTc(const TEnv& typeEnv, const GlobalEnv& globalEnv, F&& comp) {
  TcM m(TcState{0, {}, {}, typeEnv, globalEnv});
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, TcM&>>) {
      comp(m);
      resolvedSubst(m);
      return {std::monostate{}, std::move(m.state)};
    } else {
      auto value = comp(m);
      resolvedSubst(m);
      return {std::move(value), std::move(m.state)};
    }
  } catch (TcError& e) {
    resolvedSubst(m);
    return {std::move(e), std::move(m.state)};
  }
}

// Fails with e; the state stays as it is.
[[noreturn]] void tcThrow(TcError e);

TcState tcGetState(TcM& m);
void tcPutState(TcM& m, TcState s);

// Runs body from s; on success the caller's state comes back unchanged.
template <class F>
decltype(auto) tcWithState(TcM& m, TcState s, F&& body) {
  TcState saved = std::exchange(m.state, std::move(s));
  return detail::runThenRestore(m, body, [&] { m.state = std::move(saved); });
}

// A local scope: on success the type and global environments from before
// come back; the counter and both substitutions stay as body left them.
template <class F>
decltype(auto) tcTryWith(TcM& m, F&& body) {
  TEnv typeEnv = m.state.typeEnv;
  GlobalEnv globalEnv = m.state.globalEnv;
  OpenEntries open = m.openEntries;
  return detail::runThenRestore(m, body, [&] {
    m.state.typeEnv = std::move(typeEnv);
    m.state.globalEnv = std::move(globalEnv);
    m.openEntries = std::move(open);
  });
}

int64_t tcGetCounter(TcM& m);
void tcSetCounter(TcM& m, int64_t n);

// Runs body with the counter set to n; on success the counter from before
// comes back and the rest of body's state stays.
template <class F>
decltype(auto) tcWithCounter(TcM& m, int64_t n, F&& body) {
  int64_t saved = std::exchange(m.state.counter, n);
  return detail::runThenRestore(m, body, [&] { m.state.counter = saved; });
}

// The current substitution, every bound type brought to its end.
TSubst tcGetSubst(TcM& m);
void tcSetSubst(TcM& m, TSubst s);
// The saved substitution.
TSubst tcGetField3(TcM& m);
void tcSetField3(TcM& m, TSubst s);

// Sym n, n the counter, which then grows by one: t0, t1, ...
TypeDefs::TName tcFreshName(TcM& m);
TypeDefs::TypeP tcFreshTvar(TcM& m);

TEnv tcGetTypeEnv(TcM& m);
// Binds name, replacing an earlier binding.
void tcExtendTypeEnv(TcM& m, const std::string& name, TypeScheme scheme);
// The name's scheme under the current substitution, its quantified
// variables left as they are; nothing when unbound.
std::optional<TypeScheme> tcLookupMaybe(TcM& m, const std::string& name);
// The type variables free in the type environment under the current
// substitution: by entry in ascending name order, each entry's in order of
// first occurrence, each name once.
std::vector<TypeDefs::TName> tcInstantiate(TcM& m);

// Binds name, replacing an earlier binding.
void tcExtendGlobalEnv(TcM& m, const std::string& name, GlobalKind kind);
// Removes name from the global environment; nothing when absent.
void tcSetField5(TcM& m, const std::string& name);
std::optional<GlobalKind> tcQuery2(TcM& m, const std::string& name);
// The names of the constructors (GlCons) in ascending order.
std::vector<std::string> tcQuery1(TcM& m);

}  // namespace Typing
