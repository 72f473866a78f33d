#include "macros/expansion_bounds.h"

#include "syntax/fatal.h"

namespace AbsSyn {

void checkCopies(uint64_t copies, const std::string& what) {
  if (copies > static_cast<uint64_t>(maxCopies))
    orvo::fatal(what + " makes " + std::to_string(copies) + " copies, more than " + std::to_string(maxCopies));
}

}  // namespace AbsSyn
