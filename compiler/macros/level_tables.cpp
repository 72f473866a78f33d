/*
 * Fills each table on first request and keeps it; an inner level asks its outer level first, so
 * one request may build the whole chain.
 */
#include "macros/level_tables.h"

namespace AbsSyn {

const MacroScope& LevelTables::scope() const {
  // Levels given finished tables skip this, so their null pointers are never read.
  if (!scope_) scope_ = outer_ ? outer_->scope().inner(macroEnv(*decls_)) : MacroScope(*env_);
  return *scope_;
}

const ConstantTable& LevelTables::constants() const {
  if (!constants_) constants_ = outer_ ? constantTable(*decls_, outer_->constants()) : constantTable(*decls_);
  return *constants_;
}

const WireMacroEntry* OwnWireMacros::find(const std::string& name) const {
  if (!byName_) {
    std::vector<std::pair<std::string, WireMacroEntry>> rows;
    for (WireMacroEntry& m : wireMacros(*decls_)) rows.emplace_back(m.first, std::move(m));
    byName_.emplace(std::move(rows));
  }
  return byName_->find(name);
}

}  // namespace AbsSyn
