// The build information that the usage text, the verbose banner and every
// dump header show. Each text keeps its leading separator.
#pragma once

namespace orvo {

inline constexpr char compilerRevision[] = " 1.5.2.48";
inline constexpr char buildDate[] = ", Thursday 04 December 2008, 15:56";
inline constexpr char branchName[] = " main (branch: 1.5.2)";
inline constexpr char trafosVersion[] = " 1.1.2.67";
inline constexpr char tramonadVersion[] = " 1.1.2.46";

}  // namespace orvo
