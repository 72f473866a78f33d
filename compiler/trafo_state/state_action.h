// State actions: a transformation step is any callable taking the holder of
// the current state, StateM<S>&, and returning its result. Steps run in
// sequence on one holder, each seeing the state its predecessor left.
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace TraMonad {

template <class S>
class StateM {
 public:
  explicit StateM(S s) : state(std::move(s)) {}
  StateM(const StateM&) = delete;
  StateM& operator=(const StateM&) = delete;

  S state;
};

// The pair (the action's result, the final state); an action without a
// result gives std::monostate.
template <class S, class A>
auto runState(S s, A&& action) {
  StateM<S> m(std::move(s));
  using R = std::invoke_result_t<A&, StateM<S>&>;
  if constexpr (std::is_void_v<R>) {
    action(m);
    return std::pair<std::monostate, S>(std::monostate{}, std::move(m.state));
  } else {
    R r = action(m);
    return std::pair<R, S>(std::move(r), std::move(m.state));
  }
}

}  // namespace TraMonad
