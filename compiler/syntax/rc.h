// Rc<T>: a shared handle to an immutable tree node. Copies share the node;
// equality compares the nodes structurally (same node: equal at once).
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/shared.h"

namespace orvo {

// Whether T is a std::variant.
template <class T>
constexpr bool isVariant = false;
template <class... Ts>
constexpr bool isVariant<std::variant<Ts...>> = true;

template <class T>
class Rc {
 public:
  Rc(T value) : p_(Shared<const T>::make(std::move(value))) {}
  // A variant or text held apart by its node (a box body, a link, a name) is
  // made from whatever makes one of its values too.
  template <class U>
  requires(isVariant<T> || std::is_same_v<T, std::string>) && std::is_constructible_v<T, U&&> &&
      (!std::is_same_v<std::decay_t<U>, T>)
  Rc(U&& alternative) : Rc(T(std::forward<U>(alternative))) {}
  // The node f() returns, made in place: a node's value is moved nowhere.
  template <class F>
  static Rc madeBy(F&& f) {
    return Rc(Shared<const T>::madeBy(std::forward<F>(f)));
  }

  const T& operator*() const { return *p_; }
  const T* operator->() const { return p_.get(); }
  const T* get() const { return p_.get(); }
  bool same(const Rc& o) const { return p_ == o.p_; }

  bool operator==(const Rc& o) const { return p_ == o.p_ || *p_ == *o.p_; }

 private:
  explicit Rc(Shared<const T> p) : p_(std::move(p)) {}
  Shared<const T> p_;
};

// Visitor helper: std::visit(overloaded{[](const A&){...}, ...}, v).
template <class... Fs>
struct overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
overloaded(Fs...) -> overloaded<Fs...>;

}  // namespace orvo
