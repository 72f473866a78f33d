#include "orvoc/generated_inputs.h"

#include <filesystem>

#include "orvoc/stop.h"

namespace orvoc {

namespace {

namespace fs = std::filesystem;

// The absolute, normalised form of a path that need not exist yet; empty
// when it cannot be had.
fs::path normalised(const std::string& path) {
  std::error_code e;
  fs::path p = fs::absolute(path, e);
  if (!e) p = fs::weakly_canonical(p, e);
  return e ? fs::path() : p;
}

bool sameFile(const std::string& a, const std::string& b) {
  fs::path pa = normalised(a);
  return !pa.empty() && pa == normalised(b);
}

}  // namespace

void refuseGeneratedInputs(const Options& options, const std::string& base, const std::string& stubFile) {
  for (const std::string& written : {base + ".c", stubFile})
    for (const std::string& f : options.cfiles)
      if (sameFile(f, written))
        throw Stop("Extra C file '" + f + "' would be overwritten by the generated '" + written + "'\n");
}

}  // namespace orvoc
