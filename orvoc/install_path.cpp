#include "orvoc/install_path.h"

#include <unistd.h>

#include <iostream>

#include "oam2c/util_unix.h"

namespace orvoc {

namespace {

// The text before the last "/", when there is one.
std::optional<std::string> parentOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  return path.substr(0, slash);
}

}  // namespace

Installation checkInstallPath(int argc, char** argv, bool verbose) {
  std::string found;
  if (!oam2c::getUnixExecPath(found, argc, argv)) return {};
  // A link to the driver (say in ~/bin) is not where it is installed.
  std::optional<std::string> executable = oam2c::realPath(found);
  std::optional<std::string> bin = executable ? parentOf(*executable) : std::nullopt;
  std::optional<std::string> above = bin ? parentOf(*bin) : std::nullopt;
  std::optional<std::string> prefix = above ? oam2c::realPath(*above) : std::nullopt;
  if (!prefix) return {};
  if (verbose) std::cerr << "installPath: " << *prefix << "\n";
  std::optional<std::string> rc = oam2c::realPath(*prefix + "/share/orvocrc");
  if (!rc || access(rc->c_str(), R_OK) != 0) return {};
  if (verbose) std::cerr << "Exec-relative orvocrc: " << *rc << "\n";
  return {prefix, rc};
}

}  // namespace orvoc
