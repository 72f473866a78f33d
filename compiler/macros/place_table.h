// A hash table of places (indices) in an array the caller keeps, hashed with
// the hashes the caller gives: open addressing, so entering a place makes no
// node of its own. A key is compared through a predicate on a place; the
// first place entered with a key stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace AbsSyn {

class PlaceTable {
 public:
  static constexpr size_t none = SIZE_MAX;

  // Room for `expected` places before the slots grow.
  explicit PlaceTable(size_t expected) : slots_(capacityFor(expected)) {}

  // The place whose key has that hash and for which same(place) holds, or none.
  template <class Same>
  size_t find(size_t hash, Same same) const {
    for (size_t i = hash & mask();; i = (i + 1) & mask()) {
      const Slot& s = slots_[i];
      if (s.place == none) return none;
      if (s.hash == hash && same(s.place)) return s.place;
    }
  }

  // Enters place unless a place of an equal key is in; the place that stays.
  template <class Same>
  size_t insert(size_t hash, size_t place, Same same) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    size_t i = hash & mask();
    for (; slots_[i].place != none; i = (i + 1) & mask())
      if (slots_[i].hash == hash && same(slots_[i].place)) return slots_[i].place;
    slots_[i] = Slot{hash, place};
    ++count_;
    return place;
  }

 private:
  struct Slot {
    size_t hash = 0, place = none;
  };

  // Twice the places at least, a power of two.
  static size_t capacityFor(size_t places) {
    size_t capacity = 16;
    while (capacity < 2 * places) capacity *= 2;
    return capacity;
  }
  size_t mask() const { return slots_.size() - 1; }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    std::swap(old, slots_);
    for (const Slot& s : old) {
      if (s.place == none) continue;
      size_t i = s.hash & mask();
      while (slots_[i].place != none) i = (i + 1) & mask();
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace AbsSyn
