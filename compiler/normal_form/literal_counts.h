// The integer literals that names stand for where the first scan is: a let
// binding of a literal, or of a name that stands for one, as the let-normal
// form binds every argument. A binding of anything else, and a pattern
// variable, hides an outer binding of the same name until its scope ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "syntax/absyn.h"

namespace Trafos {

class LiteralCounts {
 public:
  // Where a scope begins; leave(mark) forgets what the scope bound.
  size_t enter() const { return undo_.size(); }
  void leave(size_t mark);
  void bind(const std::string& name, const AbsSyn::ExpP& value);
  // Every variable of the pattern.
  void hide(const AbsSyn::ExpP& pattern);
  // The literal e is or names.
  std::optional<int64_t> of(const AbsSyn::ExpP& e) const;
  void clear();

 private:
  void set(const std::string& name, std::optional<int64_t> value);

  std::unordered_map<std::string, int64_t> values_;
  std::vector<std::pair<std::string, std::optional<int64_t>>> undo_;
};

}  // namespace Trafos
