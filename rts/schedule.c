/* The scheduling state: the super-step count and the one after which the
 * scheduler stops, the run's activity that moves that stop, and the fair
 * order of a box's rules. */
#include <string.h>
#include "wires.h"

uint32 schedules;
uint32 nSchedules;
uint16 fairPos;
uint32 runActivity;
boolean runStopping;

/* The library's own copy of the inline fast path. */
void noteActivity(void);

uint32 activityCount(void) { return runActivity; }

void keepRunning(void) {
  if (!runStopping) nSchedules = schedules + 1;
}

void ruleInit(uint16 *order, uint16 count) {
  for (uint16 i = 0; i < count; i++) order[i] = i;
}

void rulePush(uint16 *order, uint16 last) {
  if (fairPos >= last) return;
  uint16 matched = order[fairPos];
  memmove(order + fairPos, order + fairPos + 1, sizeof(uint16) * (last - fairPos));
  order[last] = matched;
}
