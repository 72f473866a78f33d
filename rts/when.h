/* Points in time and durations of the runtime's clock. */
#ifndef ORVO_WHEN_H
#define ORVO_WHEN_H

#include <sys/time.h>
#include "common.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct timeval when_t;
typedef uint32 usecs;

/* The clock as last read by updateCurrentTime. */
extern when_t currentTime;
void updateCurrentTime(void);
/* Microseconds from a to b (0 when b is earlier). */
usecs usecsBetween(const when_t *a, const when_t *b);

#ifdef __cplusplus
}
#endif

#endif
