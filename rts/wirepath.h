/* The fast paths of wires: reading, consuming and committing a value, and
 * the copy of a boxed scalar into its wire's region. Like the stack and
 * heap fast paths (fastpath.h, cells.h) they are inline definitions, with
 * the library's own copies in wires.c and schedule.c. */
#ifndef ORVO_WIREPATH_H
#define ORVO_WIREPATH_H

#include "wires.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The run's activity (schedule.c): a box ending a run, a wire committed or a
 * device delivering keeps the run going for one more super-step, unless
 * the exit device was written. */
extern uint32 runActivity;
extern boolean runStopping;

ORVO_INLINE void noteActivity(void) {
  runActivity++;
  if (!runStopping) nSchedules = schedules + 1;
}

ORVO_INLINE STACK wireRead(wire_t *w) {
  STACK none;
  if (w->availableFlag) return w->available.value;
  none.hp = NULL;
  return none;
}

ORVO_INLINE void wireConsume(wire_t *w) { w->availableFlag = FALSE; }
ORVO_INLINE void wireSetPending(wire_t *w) { w->pendingFlag = TRUE; }

ORVO_INLINE void wireOutput(wire_t *w) {
  noteActivity();
  SWAP(wireval_t, w->available, w->pending);
  w->availableFlag = TRUE;
  w->pendingFlag = FALSE;
}

/* A boxed int, float, word, char or bool: its two cells into the region the
 * wire keeps; the first copy takes the region (copyPending). */
ORVO_INLINE void copyScalar(wire_t *w, HEAP *node, uint32 cells) {
  HEAP *region = w->pending.region;
  if (ORVO_RARELY(!region || (uintptr_t)region < (uintptr_t)hp)) {
    copyPending(w, node, cells);
    return;
  }
  region[0] = node[0];
  region[1] = node[1];
  w->pending.value.hp = region;
  if (w->hpMax < 2) w->hpMax = 2;
}

#ifdef __cplusplus
}
#endif

#endif
