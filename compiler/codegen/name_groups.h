// The port names of a box, as its inputs and outputs declare them: groups
// of names sharing one value (their type).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvo {

template <class V>
using NameGroups = std::vector<std::pair<std::vector<std::string>, V>>;

// Every name with its group's value, in order.
template <class V>
std::vector<std::pair<std::string, V>> splitNameGroups(const NameGroups<V>& groups) {
  std::vector<std::pair<std::string, V>> out;
  for (const auto& [names, value] : groups)
    for (const std::string& n : names) out.emplace_back(n, value);
  return out;
}

// Every name with its position 0, 1, 2, ... in the same order.
template <class V>
std::vector<std::pair<std::string, int64_t>> numberNames(const NameGroups<V>& groups) {
  std::vector<std::pair<std::string, int64_t>> out;
  for (const auto& group : groups)
    for (const std::string& n : group.first) out.emplace_back(n, static_cast<int64_t>(out.size()));
  return out;
}

// The first number, or 0.
inline int64_t orZero(const std::vector<int64_t>& ns) { return ns.empty() ? 0 : ns.front(); }

}  // namespace orvo
