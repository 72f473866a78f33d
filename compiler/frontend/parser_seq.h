// Value holders of the grammar's semantic stack. The generated parser needs
// default-constructible values: Slot holds one tree value until its rule
// runs, Seq a list that right-recursive rules build from its last element
// to its first.
#pragma once

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Parser {

template <class T>
class Slot {
 public:
  Slot() = default;
  Slot(T value) : value_(std::move(value)) {}
  T operator*() && { return std::move(*value_); }

 private:
  std::optional<T> value_;
};

// A list kept last element first, so that putting an element in front is
// constant work.
template <class T>
class Seq {
 public:
  Seq() = default;
  // x followed by the elements of this list.
  Seq&& prepend(T x) && {
    reversed_.push_back(std::move(x));
    return std::move(*this);
  }
  // The elements in source order.
  std::vector<T> take() && {
    std::reverse(reversed_.begin(), reversed_.end());
    return std::move(reversed_);
  }
  // The first element (the list is not empty).
  const T& front() const { return reversed_.back(); }
  size_t size() const { return reversed_.size(); }

 private:
  std::vector<T> reversed_;
};

template <class T>
Seq<T> cons(std::type_identity_t<T> x, Seq<T> rest) {
  return std::move(rest).prepend(std::move(x));
}
template <class T>
Seq<T> one(T x) {
  return Seq<T>().prepend(std::move(x));
}

}  // namespace Parser
