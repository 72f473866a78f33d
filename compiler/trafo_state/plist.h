// PList<T>: a persistent list that grows at the front. Lists share their
// tails, so adding an entry costs one node and keeps every older list as it
// was. The last handle of a long list frees its nodes in a loop, not by
// recursion.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "syntax/shared.h"

namespace TraMonad {

template <class T>
class PList {
  struct Node;
  using NodeP = orvo::Shared<Node>;
  struct Node {
    T head;
    NodeP tail;
    size_t size;
  };

 public:
  PList() = default;
  PList(const PList&) = default;
  PList(PList&&) noexcept = default;
  PList& operator=(PList o) noexcept {
    std::swap(head_, o.head_);
    return *this;
  }
  ~PList() {
    NodeP n = std::move(head_);
    while (n.unique()) {
      NodeP next = std::move(n->tail);
      n = std::move(next);
    }
  }

  // The list with x in front of this one.
  PList pushFront(T x) const {
    PList out;
    out.head_ = NodeP::make(Node{std::move(x), head_, size() + 1});
    return out;
  }

  bool empty() const { return !head_; }
  size_t size() const { return head_ ? head_->size : 0; }
  // The newest entry; the list must not be empty.
  const T& front() const { return head_->head; }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator() = default;
    explicit const_iterator(const Node* n) : n_(n) {}
    const T& operator*() const { return n_->head; }
    const T* operator->() const { return &n_->head; }
    const_iterator& operator++() {
      n_ = n_->tail.get();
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

  // Newest entry first.
  const_iterator begin() const { return const_iterator(head_.get()); }
  const_iterator end() const { return const_iterator(); }
  std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

  // The same entries in the same order.
  bool operator==(const PList& o) const {
    if (size() != o.size()) return false;
    for (const_iterator a = begin(), b = o.begin(); a != end(); ++a, ++b)
      if (a.operator->() != b.operator->() && !(*a == *b)) return false;
    return true;
  }

 private:
  NodeP head_;
};

}  // namespace TraMonad
