// Time amounts of the source in whole microseconds.
#pragma once

#include <cstdint>

#include "syntax/absyn.h"

namespace orvo {

// Units "ms", "ns", "ps", "us", "s", "min" (exact text); nanoseconds and
// picoseconds round to the nearest microsecond, halves upward. Wraps on
// overflow.
int64_t timeToUS(const AbsSyn::Amount& amount);

}  // namespace orvo
