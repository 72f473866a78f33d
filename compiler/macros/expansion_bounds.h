// Bounds of expansion, far above what a real program needs: a hostile
// program stops at once with an error naming what passes them, instead of
// exhausting the stack or the memory.
#pragma once

#include <cstdint>
#include <string>

namespace AbsSyn {

// Macro and constant applications being expanded inside one another.
inline constexpr int64_t maxExpansionDepth = 10'000;
// Macro and constant bodies expanded by one expansion run: a generated
// program of 100,000 lines expands some 25,000.
inline constexpr int64_t maxExpansions = 250'000;
// Copies one replication or for loop makes, counted over the copies of the
// replications or loops around it.
inline constexpr int64_t maxCopies = 1'000'000;

// Stops the run when the application of macro name is the depth-th under
// way inside one another, more than maxExpansionDepth.
void checkDepth(int64_t depth, const std::string& name);

// The copies what makes, count each time it is made for each of the
// `within` copies around it; stops the run when they are more than maxCopies.
uint64_t copiesWithin(uint64_t count, uint64_t within, const std::string& what);

}  // namespace AbsSyn
