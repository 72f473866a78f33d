/* The fast paths of stack pushes, time-bound checks and a self tail call's
 * reclaim (heap allocation's is in cells.h), inline definitions
 * (ORVO_INLINE). The out-of-line functions take whatever a fast path
 * leaves: a bound passed, a box's deepest stack so far, a time bound's
 * clock, a round's heap that outgrew the room left. The generated code
 * tests the time bounds where it can loop: at calls, tail calls and closure
 * calls (a rule is started by one of them or by the scheduler, outside any
 * bound). */
#ifndef ORVO_FASTPATH_H
#define ORVO_FASTPATH_H

#include "engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Raised by the timer of the time bounds when it goes off. */
extern volatile uint32 withinDue;
/* Reads the clock for the innermost time bound and raises its exception
 * once its deadline has passed. */
void withinClock(void);

ORVO_INLINE void checkWithin(void) {
  if (ORVO_RARELY(withinDue)) withinClock();
}

/* A push past a stack bound, or deeper than the box has gone before. */
SP inc_spChecked(uint32 n);

/* The runtime's own pushes, each checked. */
ORVO_INLINE SP inc_spn(uint32 n) {
  SP at = sp;
  uint64 next = (uint64)at + n;
  if (ORVO_RARELY(next > spSoftLimit || next > spLimit || (currentBox && next > currentBox->spMax)))
    return inc_spChecked(n);
  sp = (SP)next;
  return at;
}

/* The generated code's pushes are plain stores: at a frame's entry, and
 * where a call returns, it asks for the cells the deepest path needs up to
 * the next call, which raises the exception a push past a bound would (the
 * soft limit lifted once, up to the hard one). stackNeedRecorded also keeps
 * the box's deepest stack (statistics), as deep as that path reaches. Each
 * takes the stack top of its caller (stackNeed: the top named sp there). */
void stackNeedChecked(SP top, uint32 n);
void stackNeedRecorded(SP top, uint32 n);

ORVO_INLINE void stackNeedAt(SP top, uint32 n) {
  uint64 next = (uint64)top + n;
  if (ORVO_RARELY(next > spSoftLimit || next > spLimit)) stackNeedChecked(top, n);
}

#define stackNeed(n) stackNeedAt(sp, (n))

ORVO_INLINE SP inc_sp(void) { return inc_spn(1); }

/* A boxed function's heap mark shares the return cell with the return
 * point (frameheap.c). */
typedef struct {
  uint32 pc, mark;
} retcell_t;

/* A self tail call, its arguments in place below the return cell (the
 * first on top), gives back what they do not reach. */
ORVO_INLINE void reclaimTailCall(SP frame, uint32 args) {
  retcell_t r;
  memcpy(&r, &stack[RET_PCF(frame)], sizeof r);
  reclaimAbove(r.mark, &stack[RET_PCF(frame) - args], args);
}

#ifdef __cplusplus
}
#endif

#endif
