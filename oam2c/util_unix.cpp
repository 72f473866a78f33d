/*
 * Builds candidate paths and tests each by opening it for reading. getUnixExecPath sorts out the
 * form of argv[0] and sends every candidate through testUnixExecPath, which overwrites path even
 * when it fails.
 */
#include "oam2c/util_unix.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace oam2c {

static std::string workingDirectory() {
  std::vector<char> buf(256);
  while (!getcwd(buf.data(), buf.size())) {
    // Only a buffer that is too small is worth another try, at twice the size; other errors give
    // an empty text.
    if (errno != ERANGE) return "";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

bool testUnixExecPath(std::string& path, const char* dir, const std::string& name) {
  if (!dir)
    path = name;
  else if (std::string(dir) == ".")
    path = workingDirectory() + "/" + name;
  else
    path = std::string(dir) + "/" + name;
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool getFullPath(std::string& path, const std::string& name) {
  if (!name.empty() && name[0] == '/') return testUnixExecPath(path, nullptr, name);
  return testUnixExecPath(path, ".", name);
}

std::optional<std::string> realPath(const std::string& path) {
  // With a null second argument realpath allocates the result, which has to be released with free.
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

bool getUnixExecPath(std::string& path, int argc, const char* const* argv) {
  if (argc < 1 || !argv[0]) return false;
  std::string name = argv[0];
  if (!name.empty() && name[0] == '/') return testUnixExecPath(path, nullptr, name);
  // A name with a slash is never looked up in PATH.
  if (name.find('/') != std::string::npos) return testUnixExecPath(path, ".", name);
  const char* env = std::getenv("PATH");
  if (!env) return false;
  std::string list = env;
  for (size_t start = 0;;) {
    size_t end = list.find(':', start);
    std::string dir = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty element gives "/" and the name.
    if (testUnixExecPath(path, dir.c_str(), name)) return true;
    // The last element has no colon after it: "a:b" is tried as "a", then "b", and then the search
    // fails.
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

}  // namespace oam2c
