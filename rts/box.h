/* The runtime record of one box. */
#ifndef ORVO_BOX_H
#define ORVO_BOX_H

#include "when.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  uint16 runPattern;   /* 0 may run; 0x0001 no rule ran, 0x2000 dead, 0x4000 handling */
  uint16 blockPattern; /* one bit per blocked output, 0x8000 */
  when_t time;         /* start of the box's current run */
  uint32 hpMax;
  uint32 spMax;
  usecs withinMax;
  usecs timeoutMax;
  usecs activeTime;
  uint16 activeCnt;
  usecs minTime;
  usecs maxTime;
} box_t;

void boxInit(box_t *boxes, int n);
void boxBegin(box_t *boxes, int n);
void boxEnd(box_t *boxes, int n);
/* Copies a box's statistics into the arrays a program built with
 * INSTRUMENTATION declares; without it the program has none, and the call
 * is nothing. */
void boxVisibles(box_t *boxes, int n, uint32 *hpMaxes, uint32 *spMaxes, usecs *withinMaxes,
                 usecs *timeoutMaxes, usecs *aveTimes, usecs *minTimes, usecs *maxTimes,
                 uint16 *activeCnts);
#ifndef INSTRUMENTATION
#define boxVisibles(...) ((void)0)
#endif

#ifdef __cplusplus
}
#endif

#endif
