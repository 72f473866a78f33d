// The macros, constants and wiring macros in scope of one level of wiring
// declarations. Most levels expand no expression (a wire between plain
// names needs neither) and apply no wiring macro, so the tables of a
// declaration list are made on first use.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "macros/constants.h"
#include "macros/expand_macros.h"
#include "macros/macro_env.h"
#include "macros/sorted_table.h"
#include "syntax/absyn.h"

namespace AbsSyn {

// The expression macros and constants of one level.
class LevelTables {
 public:
  // The outermost level: env's macros and constants, the ConstantDs of
  // constants. Both must outlive the tables.
  LevelTables(const MacroEnv& env, const Decls& constants) : env_(&env), decls_(&constants) {}
  // A declaration list inside outer: its own macros and constants in front.
  // Both must outlive the tables.
  LevelTables(const LevelTables& outer, const Decls& ds) : outer_(&outer), decls_(&ds) {}
  // Tables made already.
  LevelTables(MacroScope scope, ConstantTable constants) : scope_(std::move(scope)), constants_(std::move(constants)) {}

  const MacroScope& scope() const;
  const ConstantTable& constants() const;

 private:
  const LevelTables* outer_ = nullptr;
  const MacroEnv* env_ = nullptr;
  const Decls* decls_ = nullptr;
  mutable std::optional<MacroScope> scope_;
  mutable std::optional<ConstantTable> constants_;
};

// A declaration list's own wiring macros by name, the first of a name
// winning.
class OwnWireMacros {
 public:
  // The list must outlive the table.
  explicit OwnWireMacros(const Decls& ds) : decls_(&ds) {}
  // The macro of the name, or null.
  const WireMacroEntry* find(const std::string& name) const;

 private:
  const Decls* decls_;
  mutable std::optional<SortedTable<std::string, WireMacroEntry>> byName_;
};

}  // namespace AbsSyn
