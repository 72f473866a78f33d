#include "macros/expansion_bounds.h"

#include "syntax/fatal.h"

namespace AbsSyn {

void checkDepth(int64_t depth, const std::string& name) {
  if (depth > maxExpansionDepth)
    orvo::fatal("expansion of macro " + name + " nests deeper than " + std::to_string(maxExpansionDepth) + " levels");
}

uint64_t copiesWithin(uint64_t count, uint64_t within, const std::string& what) {
  const uint64_t bound = maxCopies;
  // within is at most the bound: the product of a count up to it fits.
  const uint64_t copies = count > bound ? count : count * within;
  if (copies > bound)
    orvo::fatal(what + " makes " + std::to_string(copies) + " copies, more than " + std::to_string(maxCopies));
  return copies;
}

}  // namespace AbsSyn
