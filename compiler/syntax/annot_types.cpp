#include "syntax/annot_types.h"

#include <new>
#include <stdexcept>

namespace AbsSyn {

const Annot& AnnotList::at(size_t i) const {
  if (i >= size_) throw std::out_of_range("AnnotList::at");
  return begin()[i];
}

Annots::Annots(std::vector<Annot> list) {
  if (list.empty()) return;
  void* raw = ::operator new(sizeof(Block) + list.size() * sizeof(Annot));
  block_ = new (raw) Block{1, AnnotList(list.size())};
  Annot* items = reinterpret_cast<Annot*>(block_ + 1);
  for (size_t i = 0; i < list.size(); ++i) new (items + i) Annot(std::move(list[i]));
}

void Annots::release() noexcept {
  if (!block_ || --block_->holders > 0) return;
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
