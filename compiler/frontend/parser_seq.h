// Value holders of the grammar's semantic stack. The generated parser needs
// default-constructible values: Slot holds one tree value until its rule
// runs, Held a value read where it stands, Seq a list that right-recursive
// rules build from its last element to its first, Appended one that
// left-recursive rules build from its first.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Parser {

// The stack keeps one entry per token and pending rule, and each entry is as
// large as the largest value: the holders here keep their values on the
// heap, so that an entry stays two words. A Slot of a tree handle fits in
// those and keeps it in place.

template <class T>
class Slot {
 public:
  Slot() = default;
  Slot(T value) : value_(make(std::move(value))) {}
  T operator*() && { return std::move(*value_); }

 private:
  static constexpr bool inPlace = sizeof(std::optional<T>) <= 2 * sizeof(void*);
  using Store = std::conditional_t<inPlace, std::optional<T>, std::unique_ptr<T>>;
  static Store make(T value) {
    if constexpr (inPlace)
      return Store(std::move(value));
    else
      return std::make_unique<T>(std::move(value));
  }
  Store value_;
};

// A value read in place, any number of times (tokens, small records).
template <class T>
class Held {
 public:
  Held() = default;
  // Made as T is made from the arguments (a T, its parts, a brace list).
  template <class... A>
    requires(!(sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, Held> && ...)) &&
             std::is_constructible_v<T, A && ...>)
  Held(A&&... args) : value_(std::make_shared<const T>(std::forward<A>(args)...)) {}
  operator const T&() const { return *value_; }

 private:
  std::shared_ptr<const T> value_;
};

// The lists keep their elements on the heap, in a vector made on first use.
template <class T>
void pushBack(std::unique_ptr<std::vector<T>>& elements, T x) {
  if (!elements) elements = std::make_unique<std::vector<T>>();
  elements->push_back(std::move(x));
}

// A list kept last element first, so that putting an element in front is
// constant work.
template <class T>
class Seq {
 public:
  Seq() = default;
  // x followed by the elements of this list.
  Seq&& prepend(T x) && {
    pushBack(reversed_, std::move(x));
    return std::move(*this);
  }
  // The elements in source order.
  std::vector<T> take() && {
    if (!reversed_) return {};
    std::reverse(reversed_->begin(), reversed_->end());
    return std::move(*reversed_);
  }
  // The first element (the list is not empty).
  const T& front() const { return reversed_->back(); }
  size_t size() const { return reversed_ ? reversed_->size() : 0; }

 private:
  std::unique_ptr<std::vector<T>> reversed_;
};

// A list that left-recursive rules build from its first element to its last.
template <class T>
class Appended {
 public:
  // The elements of this list followed by x.
  Appended&& append(T x) && {
    pushBack(items_, std::move(x));
    return std::move(*this);
  }
  std::vector<T> take() && { return items_ ? std::move(*items_) : std::vector<T>(); }

 private:
  std::unique_ptr<std::vector<T>> items_;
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
