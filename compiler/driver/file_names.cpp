/*
 * Cuts names by string search alone, without looking at the file system.
 */
#include "driver/file_names.h"

namespace orvo {

std::string lastPathPart(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string fileBaseName(const std::string& name) {
  std::string part = lastPathPart(name);
  // Without a dot, rfind gives npos and the whole part stays; ".orvo" gives an empty name.
  return part.substr(0, part.rfind('.'));
}

}  // namespace orvo
