// A persistent list, innermost first: pushing an item in front shares the
// rest, so a copy costs nothing and the list it extends stays as it was.
// The enclosing frames and scopes of the expression compiler are chains, so
// that each nested form extends its context in constant time and space.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>

namespace orvo {

template <class T>
class Chain {
  struct Node {
    T value;
    std::shared_ptr<const Node> next;
    size_t size;
  };

 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    explicit const_iterator(const Node* n) : n_(n) {}
    const T& operator*() const { return n_->value; }
    const T* operator->() const { return &n_->value; }
    const_iterator& operator++() {
      n_ = n_->next.get();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    const Node* n_ = nullptr;
  };

  Chain() = default;
  Chain(std::initializer_list<T> items) {
    for (auto i = std::rbegin(items); i != std::rend(items); ++i) push_front(*i);
  }

  void push_front(T value) {
    const size_t n = size() + 1;
    head_ = std::make_shared<const Node>(Node{std::move(value), std::move(head_), n});
  }
  bool empty() const { return !head_; }
  size_t size() const { return head_ ? head_->size : 0; }
  const T& front() const { return head_->value; }
  const_iterator begin() const { return const_iterator(head_.get()); }
  const_iterator end() const { return const_iterator(); }

 private:
  std::shared_ptr<const Node> head_;
};

}  // namespace orvo
