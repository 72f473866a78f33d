// Bindings of a list where the first binding of a key wins: the list's first
// binding of each key, sorted; and a persistent map with the list's bindings
// put in front of its own, as inserting the list from its end would give. A
// long list is sorted and merged with the map in one pass (a balanced tree
// built once) instead of copying a path per binding.
#pragma once

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

#include "syntax/env.h"

namespace AbsSyn {

// The bindings sorted by key, only the first of each key in list order kept.
// The places are sorted, so that each binding is moved once.
template <class K, class V>
std::vector<std::pair<K, V>> firstOfEachKey(std::vector<std::pair<K, V>> list) {
  std::vector<size_t> places(list.size());
  std::iota(places.begin(), places.end(), size_t(0));
  std::stable_sort(places.begin(), places.end(), [&](size_t a, size_t b) { return list[a].first < list[b].first; });
  std::vector<std::pair<K, V>> sorted;
  sorted.reserve(list.size());
  for (size_t at : places)
    if (sorted.empty() || sorted.back().first < list[at].first) sorted.push_back(std::move(list[at]));
  return sorted;
}

template <class K, class V>
orvo::Env<K, V> withFirstBindings(const orvo::Env<K, V>& env, std::vector<std::pair<K, V>> list) {
  using Binding = std::pair<K, V>;
  // Against a much larger map, one path copy each is cheaper than a merge.
  if (list.size() < 8 || list.size() * 16 < env.size()) {
    orvo::Env<K, V> out = env;
    for (auto it = list.rbegin(); it != list.rend(); ++it) out = out.insert(std::move(it->first), std::move(it->second));
    return out;
  }
  list = firstOfEachKey(std::move(list));
  if (env.size() == 0) return orvo::Env<K, V>::fromSorted(std::move(list));
  std::vector<Binding> merged;
  merged.reserve(list.size() + env.size());
  auto own = list.begin();
  env.forEach([&](const K& k, const V& v) {
    while (own != list.end() && own->first < k) merged.push_back(std::move(*own++));
    if (own != list.end() && !(k < own->first))
      merged.push_back(std::move(*own++));  // the list's binding hides the map's
    else
      merged.emplace_back(k, v);
  });
  merged.insert(merged.end(), std::make_move_iterator(own), std::make_move_iterator(list.end()));
  return orvo::Env<K, V>::fromSorted(std::move(merged));
}

}  // namespace AbsSyn
