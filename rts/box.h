/* The runtime record of one box: its scheduling state (wires.h) and the
 * figures of its runs, of which the engine keeps the deepest stack and the
 * most heap of the box it runs. */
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

#ifdef __cplusplus
}
#endif

#endif
