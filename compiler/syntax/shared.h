// Shared<T>: a nullable handle to one immutable object held by all its copies
// and freed with the last of them. The count sits in the object's own block
// and is not atomic: the compiler makes and reads its trees on one thread at a
// time, and a plain count is several times cheaper to keep than std::shared_ptr's
// locked one (and the handle is one word, not two).
#pragma once

#include <cstddef>
#include <utility>

namespace orvo {

template <class T>
class Shared {
  struct MadeBy {};
  struct Block {
    template <class... A>
    explicit Block(A&&... args) : value(std::forward<A>(args)...) {}
    template <class F>
    Block(MadeBy, F& f) : value(f()) {}
    size_t count = 1;
    T value;
  };

 public:
  Shared() = default;
  Shared(std::nullptr_t) {}
  Shared(const Shared& o) : b_(o.b_) {
    if (b_) ++b_->count;
  }
  Shared(Shared&& o) noexcept : b_(std::exchange(o.b_, nullptr)) {}
  Shared& operator=(Shared o) noexcept {
    std::swap(b_, o.b_);
    return *this;
  }
  ~Shared() {
    if (b_ && --b_->count == 0) delete b_;
  }

  template <class... A>
  static Shared make(A&&... args) {
    Shared s;
    s.b_ = new Block(std::forward<A>(args)...);
    return s;
  }

  // The object f() returns, made in place in its block.
  template <class F>
  static Shared madeBy(F&& f) {
    Shared s;
    s.b_ = new Block(MadeBy{}, f);
    return s;
  }

  T& operator*() const { return b_->value; }
  T* operator->() const { return &b_->value; }
  T* get() const { return b_ ? &b_->value : nullptr; }
  explicit operator bool() const { return b_ != nullptr; }
  // This handle is the object's only one.
  bool unique() const { return b_ && b_->count == 1; }
  bool operator==(const Shared& o) const { return b_ == o.b_; }

 private:
  Block* b_ = nullptr;
};

}  // namespace orvo
