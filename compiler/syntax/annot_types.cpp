/*
 * Keeps annotations in one heap block, a header with holder count and list followed directly by
 * the items. Extending a set builds a new block, so other holders of the old one see no change.
 */
#include "syntax/annot_types.h"

#include <new>
#include <stdexcept>

namespace AbsSyn {

const Annot& AnnotList::at(size_t i) const {
  if (i >= size_) throw std::out_of_range("AnnotList::at");
  return begin()[i];
}

// Returns raw storage: the caller must construct all n items, since release destroys that many.
Annot* Annots::allocate(size_t n) {
  void* raw = ::operator new(sizeof(Block) + n * sizeof(Annot));
  block_ = new (raw) Block{1, AnnotList(static_cast<uint32_t>(n))};
  return reinterpret_cast<Annot*>(block_ + 1);
}

Annots::Annots(std::vector<Annot> list) {
  if (list.empty()) return;
  Annot* items = allocate(list.size());
  for (size_t i = 0; i < list.size(); ++i) new (items + i) Annot(std::move(list[i]));
}

// The new annotation goes first and replaces those of its kind. Counting comes first because the
// block cannot grow.
Annots Annots::with(Annot a) const {
  const size_t kind = a.index();
  size_t kept = 0;
  for (const Annot& x : list()) kept += x.index() != kind;
  Annots out;
  Annot* items = out.allocate(kept + 1);
  new (items++) Annot(std::move(a));
  for (const Annot& x : list())
    if (x.index() != kind) new (items++) Annot(x);
  return out;
}

void Annots::release() noexcept {
  // Null means the empty set; a pinned block is neither counted nor freed.
  if (!block_ || block_->holders == kPinned || --block_->holders > 0) return;
  Annot* items = reinterpret_cast<Annot*>(block_ + 1);
  for (size_t i = 0; i < block_->list.size(); ++i) items[i].~Annot();
  block_->~Block();
  ::operator delete(block_);
}

const AnnotList& Annots::empty() {
  static const AnnotList none(0);
  return none;
}

}  // namespace AbsSyn
