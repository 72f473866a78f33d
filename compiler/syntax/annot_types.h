// Annotation kinds and annotation sets: what phases attach to tree nodes
// without changing their shape. Any two sets compare equal, so structural
// equality of trees ignores annotations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/typedefs.h"

namespace AbsSyn {

struct AType {
  TypeDefs::TypeP type;
};
// Texts are held apart, so that every annotation takes three words.
struct AComment {
  orvo::Rc<std::string> text;
};
struct ALex {
  int64_t line, column;
};
struct ADest {
  int64_t dest;
};
struct AFunProp {
  TypeDefs::TypeP type;
};
struct AMaxVars {
  int64_t count;
};
struct AFrameDepth {
  int64_t depth;
};
struct ARax5Signal {
  int64_t number;
  orvo::Rc<std::string> text;
};

// The kind of an annotation is its position here (fromEnum).
using Annot = std::variant<AType, AComment, ALex, ADest, AFunProp, AMaxVars, AFrameDepth, ARax5Signal>;

// The annotations of a set in their order, kept in the set's own block.
class AnnotList {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Annot* begin() const { return reinterpret_cast<const Annot*>(this + 1); }
  const Annot* end() const { return begin() + size_; }
  const Annot& operator[](size_t i) const { return begin()[i]; }
  const Annot& at(size_t i) const;

 private:
  friend class Annots;
  explicit AnnotList(uint32_t size) : size_(size) {}
  uint32_t size_;
};

// An immutable set shared by its copies: one allocation holds the count of
// its holders and the annotations, since nearly every expression node has a
// set of its own. The tree is built and read on one thread.
class Annots {
 public:
  Annots() = default;  // the shared empty set
  explicit Annots(std::vector<Annot> list);
  Annots(const Annots& o) : block_(o.block_) {
    if (block_ && block_->holders != kPinned) ++block_->holders;
  }
  Annots(Annots&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
  Annots& operator=(Annots o) noexcept {
    std::swap(block_, o.block_);
    return *this;
  }
  ~Annots() { release(); }

  // The set of a followed by the annotations of this set of other kinds, in
  // one allocation.
  Annots with(Annot a) const;

  const AnnotList& list() const { return block_ ? block_->list : empty(); }
  bool empty_set() const { return !block_; }
  bool operator==(const Annots&) const { return true; }

 private:
  // A count that reached its largest value stays there: the block is then
  // never freed.
  static constexpr uint32_t kPinned = UINT32_MAX;
  struct Block {
    uint32_t holders;
    AnnotList list;  // the annotations follow it
  };
  // The list's annotations start where the block ends.
  static_assert(sizeof(Block) == sizeof(uint32_t) + sizeof(AnnotList) && sizeof(Block) % alignof(Annot) == 0);
  static const AnnotList& empty();
  // Makes this the only holder of a new block of n annotations, to be
  // constructed in place at the address returned.
  Annot* allocate(size_t n);
  void release() noexcept;
  Block* block_ = nullptr;
};

}  // namespace AbsSyn
