// Keys of types for removing repeated entries: two types get one key
// exactly when typesFun2 holds (the size arguments of every type but a
// vector do not count). The first occurrence of each key is kept, through
// an ordered set.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "syntax/typedefs.h"

namespace TraMonad {

std::string typeKey(const TypeDefs::TypeP& t);

// Numbers the types of one run by their keys; a node met before is
// numbered without building its key again.
class TypeNumbers {
 public:
  int64_t of(const TypeDefs::TypeP& t);
  // The numbers of the types as one text, so lists compare by memcmp.
  std::string of(const std::vector<TypeDefs::TypeP>& ts);

 private:
  std::unordered_map<const TypeDefs::Type*, int64_t> byNode_;
  std::unordered_map<std::string, int64_t> byKey_;
  std::vector<TypeDefs::TypeP> held_;  // keeps the numbered nodes alive
};

// The entries whose key was not met before, in order.
template <class T, class Key>
std::vector<T> firstOccurrences(const std::vector<T>& xs, Key&& key) {
  std::set<std::decay_t<std::invoke_result_t<Key&, const T&>>> seen;
  std::vector<T> out;
  for (const T& x : xs)
    if (seen.insert(key(x)).second) out.push_back(x);
  return out;
}

}  // namespace TraMonad
