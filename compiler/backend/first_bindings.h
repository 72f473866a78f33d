// An environment built in one pass from a list of bindings in which the
// first binding of a key wins.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "syntax/env.h"

namespace orvo {

template <class V>
Env<std::string, V> firstBindings(std::vector<std::pair<std::string, V>> bindings) {
  // Stable, so the first binding of a key stays first.
  std::stable_sort(bindings.begin(), bindings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  bindings.erase(std::unique(bindings.begin(), bindings.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                 bindings.end());
  return Env<std::string, V>::fromSorted(std::move(bindings));
}

}  // namespace orvo
