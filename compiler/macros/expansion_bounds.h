// Bounds of expansion, far above what a real program needs: a hostile
// program stops at once with an error naming what passes them, instead of
// exhausting the stack or the memory.
#pragma once

#include <cstdint>
#include <string>

namespace AbsSyn {

// Macro and constant applications being expanded inside one another.
inline constexpr int64_t maxExpansionDepth = 10'000;
// Macro and constant bodies expanded by one expansion run.
inline constexpr int64_t maxExpansions = 5'000'000;
// Copies one replication or for loop makes.
inline constexpr int64_t maxCopies = 1'000'000;

// Stops the run when what makes more than maxCopies copies.
void checkCopies(uint64_t copies, const std::string& what);

}  // namespace AbsSyn
