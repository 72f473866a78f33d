/* The clock of the box runs' times, read only by an instrumented program
 * (one that defines bbearly, as a program built with INSTRUMENTATION does);
 * any other reads no clock for them. */
#include <stddef.h>
#include "when.h"

when_t currentTime;
extern uint8 bbearly __attribute__((weak));

void updateCurrentTime(void) {
  if (&bbearly) gettimeofday(&currentTime, NULL);
}

usecs usecsBetween(const when_t *a, const when_t *b) {
  int64_t d = ((int64_t)b->tv_sec - a->tv_sec) * 1000000 + ((int64_t)b->tv_usec - a->tv_usec);
  return d < 0 ? 0 : (d > UINT32_MAX ? UINT32_MAX : (usecs)d);
}
