// Rc<T>: a shared handle to an immutable tree node. Copies share the node;
// equality compares the nodes structurally (same node: equal at once).
#pragma once

#include <utility>

#include "syntax/shared.h"

namespace orvo {

template <class T>
class Rc {
 public:
  Rc(T value) : p_(Shared<const T>::make(std::move(value))) {}

  const T& operator*() const { return *p_; }
  const T* operator->() const { return p_.get(); }
  const T* get() const { return p_.get(); }
  bool same(const Rc& o) const { return p_ == o.p_; }

  bool operator==(const Rc& o) const { return p_ == o.p_ || *p_ == *o.p_; }

 private:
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
