// 64-bit integer arithmetic that wraps around instead of overflowing, and
// integer division rounding toward minus infinity.
#pragma once

#include <cstdint>

namespace orvo {

inline int64_t wrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

inline int64_t wrapMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// b must not be 0. The smallest value divided by -1 wraps to itself.
inline int64_t floorDiv(int64_t a, int64_t b) {
  if (b == -1) return wrapMul(a, -1);
  int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace orvo
