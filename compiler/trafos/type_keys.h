// Keys of types for removing repeated entries: two types have equal keys
// exactly when typesFun2 holds (the size arguments of every type but a
// vector do not count). The first occurrence of each key is kept, through
// an ordered set.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "syntax/typedefs.h"

namespace TraMonad {

std::string typeKey(const TypeDefs::TypeP& t);
std::string typeListKey(const std::vector<TypeDefs::TypeP>& ts);

// The entries whose key was not met before, in order.
template <class T, class Key>
std::vector<T> firstOccurrences(const std::vector<T>& xs, Key&& key) {
  std::set<std::string> seen;
  std::vector<T> out;
  for (const T& x : xs)
    if (seen.insert(key(x)).second) out.push_back(x);
  return out;
}

}  // namespace TraMonad
