#include "analysis_support.h"

#include <cstdlib>

namespace orvotest {

std::map<std::string, std::string> standInFirst() {
  return {{"PATH", std::string(ORVO_RAX5_DIR) + ":" + std::getenv("PATH")}};
}

const std::map<std::string, std::string>& allowedNames() {
  static const std::map<std::string, std::string> allowed = {
      {"docs/examples/scale.orvo", "root,scale"},
      {"docs/examples/vectors.orvo", "?v_74,?v_106"},
      {"examples/closures.orvo", "a,b,f,g"},
      {"examples/data.orvo", "?v_100"},
      {"examples/ffi.orvo", "minus,triple"},
      {"tests/e2e/fixtures/analysis/vectors.orvo", "?v_108,?v_158,?v_212,?v_282,?v_334,?v_366,?v_406,?v_448,?v_494"},
      {"tests/e2e/fixtures/analysis_shapes/import_under_wire.orvo", "root"},
      {"tests/e2e/fixtures/trafos/scan_vectors.orvo", "?v_72,?v_99"},
      {"tests/e2e/fixtures/values/closure_calls.orvo", "f,g,h"},
      {"tests/e2e/fixtures/values/vector_indices.orvo", "?v_222,?v_279"},
  };
  return allowed;
}

std::string allowedNamesOf(const std::string& path) {
  auto it = allowedNames().find(path);
  return it == allowedNames().end() ? "" : it->second;
}

}  // namespace orvotest
