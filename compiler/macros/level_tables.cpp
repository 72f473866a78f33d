#include "macros/level_tables.h"

namespace AbsSyn {

const MacroScope& LevelTables::scope() const {
  if (!scope_) scope_ = outer_ ? outer_->scope().inner(macroEnv(*decls_)) : MacroScope(*env_);
  return *scope_;
}

const ConstantTable& LevelTables::constants() const {
  if (!constants_) constants_ = outer_ ? constantTable(*decls_, outer_->constants()) : constantTable(*decls_);
  return *constants_;
}

const WireMacroEntry* OwnWireMacros::find(const std::string& name) const {
  if (!byName_) {
    byName_.emplace();
    for (WireMacroEntry& m : wireMacros(*decls_)) byName_->try_emplace(m.first, std::move(m));
  }
  auto found = byName_->find(name);
  return found == byName_->end() ? nullptr : &found->second;
}

}  // namespace AbsSyn
