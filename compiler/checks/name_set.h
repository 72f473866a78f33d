// A persistent set of names: the names in scope of a check. Adding a name
// leaves the set it was added to as it was, so an inner scope costs nothing
// to the outer one.
#pragma once

#include <string>
#include <variant>

#include "syntax/env.h"

namespace AbsSyn {

using NameSet = orvo::Env<std::string, std::monostate>;

inline bool has(const NameSet& s, const std::string& n) { return s.find(n) != nullptr; }
inline NameSet with(const NameSet& s, const std::string& n) { return s.insert(n, {}); }
template <class Range>
NameSet withAll(NameSet s, const Range& names) {
  for (const std::string& n : names) s = with(s, n);
  return s;
}

}  // namespace AbsSyn
