/* The run statistics of boxes. */
#include <string.h>
#include "wires.h"

/* Keeps the run figures of boxes in an array indexed by box number. boxInit comes first, boxBegin
   stores the start time, boxEnd adds the elapsed time to the total and updates the extremes, and
   boxVisibles copies the figures out. minTime starts at UINT32_MAX so that the first run can lower
   it. */
void boxInit(box_t *boxes, int n) {
  memset(&boxes[n], 0, sizeof(box_t));
  boxes[n].minTime = UINT32_MAX;
}

void boxBegin(box_t *boxes, int n) { boxes[n].time = currentTime; }

void boxEnd(box_t *boxes, int n) {
  noteActivity();
  box_t *b = &boxes[n];
  usecs t = usecsBetween(&b->time, &currentTime);
  b->activeTime += t;
  b->activeCnt++;
  if (t < b->minTime) b->minTime = t;
  if (t > b->maxTime) b->maxTime = t;
}

/* In parentheses: wires.h makes the call nothing where INSTRUMENTATION is off. */
void(boxVisibles)(box_t *boxes, int n, uint32 *hpMaxes, uint32 *spMaxes, usecs *withinMaxes,
                 usecs *timeoutMaxes, usecs *aveTimes, usecs *minTimes, usecs *maxTimes,
                 uint16 *activeCnts) {
  box_t *b = &boxes[n];
  hpMaxes[n] = b->hpMax;
  spMaxes[n] = b->spMax;
  withinMaxes[n] = b->withinMax;
  timeoutMaxes[n] = b->timeoutMax;
  /* With no finished run the average is 0, which avoids a division by zero; the same test below
     keeps the UINT32_MAX start value of minTime from showing. */
  aveTimes[n] = b->activeCnt ? b->activeTime / b->activeCnt : 0;
  minTimes[n] = b->activeCnt ? b->minTime : 0;
  maxTimes[n] = b->maxTime;
  activeCnts[n] = b->activeCnt;
}
