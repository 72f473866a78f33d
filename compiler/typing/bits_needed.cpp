#include <cmath>

#include "typing/tc.h"

namespace Typing {

// Infinity needs more bits than any finite single-precision value (at most
// 128); NaN counts like a small value.
int64_t bitsNeeded(float x) {
  if (x < -1.0f) return bitsNeeded(-x);
  if (!(x >= 1.0f)) return 1;
  if (std::isinf(x)) return 129;
  return static_cast<int64_t>(std::ceil(std::log(x + 0.001f) / std::log(2.0f)));
}

}  // namespace Typing
