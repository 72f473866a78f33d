/*
 * Converts a time amount to microseconds by its unit's text, for device and link timeouts.
 */
#include "codegen/time_units.h"

#include "backend/int_arith.h"
#include "syntax/fatal.h"

namespace orvo {

int64_t timeToUS(const AbsSyn::Amount& amount) {
  const auto& [n, unit] = amount;
  if (unit == "ms") return wrapMul(n, 1000);
  // Adding half the divisor rounds to nearest: 1499 gives 1999 / 1000 = 1, and 1500 gives 2.
  if (unit == "ns") return floorDiv(wrapAdd(n, 500), 1000);
  if (unit == "ps") return floorDiv(wrapAdd(n, 500000), 1000000);
  if (unit == "us") return n;
  if (unit == "s") return wrapMul(n, 1000000);
  if (unit == "min") return wrapMul(n, 60000000);
  fatal("PANIC: timeToUS: unknown time unit " + unit);
}

}  // namespace orvo
