// A persistent set of names: the names in scope of a check. Adding a name
// leaves the set it was added to as it was, so an inner scope costs nothing
// to the outer one.
#pragma once

#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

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

// The set of the names, built in one pass.
NameSet nameSetOf(std::vector<std::string> names);

// A set that names are added to one at a time, each tested first: the
// added names are held apart and the set is built once at the end.
class GrowingNameSet {
 public:
  explicit GrowingNameSet(NameSet base) : base_(std::move(base)) {}
  // Adds n; false when it was in already.
  bool add(std::string n);
  NameSet done() &&;

 private:
  NameSet base_;
  std::unordered_set<std::string> added_;
};

}  // namespace AbsSyn
