/* The fast paths of wires: reading, consuming and committing a value, the
 * copy of a boxed scalar into its wire's region, and the end of a box's run
 * whose values all move by themselves. Like the stack and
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

/* An output port of a box whose every value moves by itself: its wire;
 * in the boxed layout the cells of the wire's region (copyScalar), 0 in
 * the unboxed layout, where the value moves in the wire's cell; the box the
 * wire leads to, and that device's output where the box is a device. */
typedef struct {
  uint32 wire;
  uint32 cells;
  uint32 to;
  void (*device)(void);
} port_t;

/* The end of a run of box b whose ports are all such: the value of each
 * port that the run filled (port i's value i + 1 cells below top; a boxed
 * NULL is none) waits on its wire, and the box blocks on the wires whose
 * last value is still unread. */
ORVO_INLINE void boxOutput(uint32 b, const port_t *ports, uint32 count, STACK *top) {
  uint16 empty = box[b].blockPattern, blocking = 0x0000;
  updateCurrentTime();
  boxEnd(box, b);
  for (uint32 i = 0; i < count; i++) {
    wire_t *w = wire + ports[i].wire;
    HEAP value;
    if (empty & (1u << i)) continue;
    value = top[-1 - (int32)i];
    if (ports[i].cells) {
      if (!value.hp) continue;
      copyScalar(w, value.hp, ports[i].cells);
    } else {
      w->pending.value = value;
    }
    wireSetPending(w);
    if (w->availableFlag) blocking |= (uint16)(1u << i);
  }
  box[b].runPattern = 0x8000;
  box[b].blockPattern = blocking;
}

#ifdef __cplusplus
}
#endif

#endif
