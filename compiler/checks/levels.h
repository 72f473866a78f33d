// The language level of source types, expressions and patterns: the lowest
// level that admits them.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks/orvo_level.h"
#include "syntax/absyn.h"
#include "syntax/env.h"

namespace AbsSyn {

using orvo::OrvoLevel;

// HWOrvo for none, else the greatest.
OrvoLevel maxLevel(const std::vector<OrvoLevel>& levels);

// Levels of the program's own definitions, each worked out when first asked.
class LevelSource {
 public:
  virtual std::optional<OrvoLevel> level(const std::string& name) = 0;

 protected:
  ~LevelSource() = default;
};

// The levels of names: bindings put in front (the latest first), then the
// program's definitions.
class LevelEnv {
 public:
  explicit LevelEnv(LevelSource* program = nullptr) : program_(program) {}
  LevelEnv with(const std::string& name, OrvoLevel level) const;
  std::optional<OrvoLevel> lookup(const std::string& name) const;

 private:
  orvo::Env<std::string, OrvoLevel> front_;
  LevelSource* program_;
};

// Top-level function name to its number of parameters (the first function
// of a name counts).
using Arities = std::unordered_map<std::string, size_t>;

OrvoLevel clt(const LevelEnv& env, const TypeP& t);
// Forms without a level stop with "Cannot determine level of: " and the
// expression's source text.
OrvoLevel expLevel(const Arities& arities, const LevelEnv& env, const ExpP& e);
OrvoLevel matchesLevel(const Arities& arities, const LevelEnv& env, const Matches& alts);

}  // namespace AbsSyn
