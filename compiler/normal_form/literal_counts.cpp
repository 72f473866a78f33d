/*
 * Tracks which variables are known to stand for an integer literal, with an undo log that lets a
 * caller drop the changes of a scope.
 */
#include "normal_form/literal_counts.h"

#include "syntax/queries.h"
#include "syntax/traversal.h"

namespace Trafos {

using namespace AbsSyn;

void LiteralCounts::set(const std::string& name, std::optional<int64_t> value) {
  auto at = values_.find(name);
  if (!value && at == values_.end()) return;
  undo_.emplace_back(name, at == values_.end() ? std::nullopt : std::optional(at->second));
  if (value)
    values_[name] = *value;
  else if (at != values_.end())
    values_.erase(at);
}

// mark is an earlier length of undo_. Entries are undone newest first: after x was set to 3 and
// then 5, leave(0) restores 3, then removes x.
void LiteralCounts::leave(size_t mark) {
  while (undo_.size() > mark) {
    auto& [name, before] = undo_.back();
    if (before)
      values_[name] = *before;
    else
      values_.erase(name);
    undo_.pop_back();
  }
}

void LiteralCounts::bind(const std::string& name, const ExpP& value) { set(name, of(value)); }

// Variables bound by a pattern shadow outer ones, so their known values must go until leave
// restores them.
void LiteralCounts::hide(const ExpP& pattern) {
  if (const auto* v = as<IdE>(pattern)) {
    if (!startsUpper(v->name)) set(v->name, std::nullopt);
    return;
  }
  forEachChild(pattern, [&](const ExpP& p) { hide(p); });
}

std::optional<int64_t> LiteralCounts::of(const ExpP& e) const {
  if (const auto* n = as<IntE>(e)) return n->value;
  if (const auto* v = as<IdE>(e)) {
    auto at = values_.find(v->name);
    if (at != values_.end()) return at->second;
  }
  return std::nullopt;
}

void LiteralCounts::clear() {
  values_.clear();
  undo_.clear();
}

}  // namespace Trafos
