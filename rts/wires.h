/* The runtime's third layer: wires and boxes, above the engine (engine.h).
 * It owns the wires (wire_t, their values and regions of wire memory,
 * copyLimit, the copies into a region: wires.c, and their fast paths:
 * wirepath.h), the statistics of box runs (boxes.c), the ready set of the
 * scheduler (ready.h) and the scheduling state (schedule.c): the super-step
 * count schedules and its stop nSchedules, the run's activity, the fair
 * order of a box's rules. Devices and the run loop (devices.h) lie above. */
#ifndef ORVO_WIRES_H
#define ORVO_WIRES_H

#include "engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One wire: the committed (available) and the written (pending) value,
 * each with the region of wire memory it lives in. */
typedef struct {
  HEAP value;
  HEAP *region;
} wireval_t;

typedef struct {
  boolean availableFlag;
  boolean pendingFlag;
  wireval_t available;
  wireval_t pending;
  uint32 hpMax;
} wire_t;

/* Defined by the generated program. */
extern wire_t wire[];
extern box_t box[];
const char *getWireName(wire_t *w);

/* Wires (reading, consuming, marking and committing: wirepath.h). */
void wireInit(wire_t *w);
void wireRevokePending(wire_t *w);
/* End of the wire region a copy may fill; a copy past it raises WireOverflow. */
extern HEAP *copyLimit;
/* The pending value's region of cells: taken off the top of the heap when
 * the wire has none (a wire keeps the two it swaps), checked to lie above
 * the heap in use (else HeapOverflow); copyLimit becomes its end. */
void copyRegion(wire_t *w, uint32 cells);
/* A deep copy of a boxed node into the pending value's region. */
void copyPending(wire_t *w, HEAP *node, uint32 cells);
/* Reserves cells at *at below copyLimit and advances *at. */
HEAP *copyReserve(HEAP **at, uint32 cells);
/* A deep copy of a boxed value at *at, below copyLimit. */
void copyBoxed(HEAP **at, HEAP *dest, HEAP *src);
/* Cells off the top of the heap (HeapOverflow past its start). */
HEAP *takeRegion(uint32 cells);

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

extern uint32 schedules;
extern uint32 nSchedules;
extern uint16 fairPos;
void ruleInit(uint16 *order, uint16 count);
void rulePush(uint16 *order, uint16 last);
/* The end of a run: activity (noteActivity, wirepath.h) keeps it going for
 * one more super-step. */
void keepRunning(void);
uint32 activityCount(void);

#ifdef __cplusplus
}
#endif

#include "wirepath.h"
#include "ready.h"

#endif
