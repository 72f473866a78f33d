#include "checks/name_set.h"

#include <iterator>

#include "syntax/first_bindings.h"

namespace AbsSyn {

NameSet nameSetOf(std::vector<std::string> names) {
  std::vector<std::pair<std::string, std::monostate>> bindings;
  bindings.reserve(names.size());
  for (std::string& n : names) bindings.emplace_back(std::move(n), std::monostate{});
  return withFirstBindings(NameSet(), std::move(bindings));
}

bool GrowingNameSet::add(std::string n) { return !has(base_, n) && added_.insert(std::move(n)).second; }

// A few names go in one by one; many are merged with the base in one pass.
NameSet GrowingNameSet::done() && {
  if (added_.size() * 8 < base_.size()) {
    for (const std::string& n : added_) base_ = with(base_, n);
    return std::move(base_);
  }
  std::vector<std::string> all(std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
  all.reserve(all.size() + base_.size());
  base_.forEach([&](const std::string& n, std::monostate) { all.push_back(n); });
  return nameSetOf(std::move(all));
}

}  // namespace AbsSyn
