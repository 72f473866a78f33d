// A table of bindings built once: sorted by key, the first binding of a key
// kept, a look-up a binary search. Names that follow one another in a
// program sit side by side in it, so a run of their look-ups stays in the
// cache, where a hash table would scatter them.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "syntax/first_bindings.h"

namespace AbsSyn {

template <class K, class V>
class SortedTable {
 public:
  using Row = std::pair<K, V>;

  explicit SortedTable(std::vector<Row> rows) : rows_(firstOfEachKey(std::move(rows))) {}

  bool empty() const { return rows_.empty(); }

  // The value bound to key, or null.
  template <class Key>
  const V* find(const Key& key) const {
    auto it = std::lower_bound(rows_.begin(), rows_.end(), key, [](const Row& r, const Key& k) { return r.first < k; });
    return it != rows_.end() && it->first == key ? &it->second : nullptr;
  }

 private:
  std::vector<Row> rows_;
};

}  // namespace AbsSyn
