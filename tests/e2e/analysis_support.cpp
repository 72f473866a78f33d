/*
 * Supplies the environment for running poamc and, by program path, the undefined names its
 * analysis input may apply. One table holds them as text, which fits an option unchanged; the set
 * form is split from that same text, so the two cannot disagree.
 */
#include "analysis_support.h"

#include <cstdlib>
#include <sstream>

namespace orvotest {

std::map<std::string, std::string> standInFirst() {
  return {{"PATH", std::string(ORVO_RAX5_DIR) + ":" + std::getenv("PATH")}};
}

const std::map<std::string, std::string>& allowedNames() {
  // Names are joined by commas without spaces: the split below does not trim, so "a, b" would
  // yield " b".
  static const std::map<std::string, std::string> allowed = {
      {"docs/examples/scale.orvo", "root,scale"},
      {"examples/ffi.orvo", "minus,triple"},
      {"tests/e2e/fixtures/analysis_shapes/import_under_wire.orvo", "root"},
      {"tests/e2e/fixtures/values/foreign_bound.orvo", "slow"},
      {"tests/e2e/fixtures/values/foreign_bound_unhandled.orvo", "slow"},
  };
  return allowed;
}

std::string allowedNamesOf(const std::string& path) {
  auto it = allowedNames().find(path);
  return it == allowedNames().end() ? "" : it->second;
}

std::set<std::string> allowedNameSet(const std::string& path) {
  std::set<std::string> names;
  std::stringstream list(allowedNamesOf(path));
  for (std::string n; std::getline(list, n, ',');) names.insert(n);
  return names;
}

}  // namespace orvotest
