/* The fast paths of stack pushes, time-bound checks and heap allocation.
 * Optimised code has them inline; unoptimised code calls the library's own
 * copies, which are optimised (inline code unoptimised is slower than the
 * call, and builds a large program several times slower). The out-of-line
 * functions take whatever a fast path leaves: a bound passed, a box's
 * deepest stack so far, a time bound's clock. The generated code tests the
 * time bounds where it can loop: at calls, tail calls and closure calls (a
 * rule is started by one of them or by the scheduler, outside any bound). */
#ifndef ORVO_FASTPATH_H
#define ORVO_FASTPATH_H

#include <string.h>
#include "engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* An inline definition; one file of the library declares each without
 * inline, so that the library holds the function's own copy. */
#ifdef __OPTIMIZE__
#define ORVO_INLINE inline __attribute__((always_inline))
#else
#define ORVO_INLINE inline
#endif
#define ORVO_RARELY(c) __builtin_expect(!!(c), 0)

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

/* The generated code's pushes are plain stores: before a run of them it
 * asks for the cells the run needs, which raises the exception a push
 * past a bound would (the soft limit lifted once, up to the hard one).
 * stackNeedRecorded also keeps the box's deepest stack (statistics). */
void stackNeedChecked(uint32 n);
void stackNeedRecorded(uint32 n);

ORVO_INLINE void stackNeed(uint32 n) {
  uint64 next = (uint64)sp + n;
  if (ORVO_RARELY(next > spSoftLimit || next > spLimit)) stackNeedChecked(n);
}

ORVO_INLINE SP inc_sp(void) { return inc_spn(1); }

/* An allocation past a heap bound or limit (or without a soft limit). */
HEAP *heapAllocChecked(uint32 cells);

ORVO_INLINE HEAP *heapAlloc(uint32 cells) {
  HEAP *node = hp;
  uintptr_t next = (uintptr_t)(node + cells);
  if (ORVO_RARELY(next > (uintptr_t)hpSoftLimit || next > (uintptr_t)hpLimit)) return heapAllocChecked(cells);
  hp = node + cells;
  memset(node, 0, sizeof(HEAP) * cells);
  return node;
}

/* A boxed node of a simple value: its tag and the value. */
ORVO_INLINE HEAP *simpleNode(uint16 tag, HEAP value) {
  HEAP *node = heapAlloc(2);
  node[0].tag = tag;
  node[1] = value;
  return node;
}

ORVO_INLINE HEAP plainInt(int32 v) {
  HEAP c;
  c.hp = NULL;
  c.lv = v;
  return c;
}

ORVO_INLINE HEAP plainFloat(float32 v) {
  HEAP c;
  c.hp = NULL;
  c.fv = v;
  return c;
}

ORVO_INLINE HEAP *mkInt(int32 v) { return simpleNode(TINT, plainInt(v)); }
ORVO_INLINE HEAP *mkChar(int32 v) { return simpleNode(TCHAR, plainInt(v)); }
ORVO_INLINE HEAP *mkBool(int32 v) { return simpleNode(TBOOL, plainInt(v)); }
ORVO_INLINE HEAP *mkFloat(float32 v) { return simpleNode(TFLOAT, plainFloat(v)); }

#ifdef __cplusplus
}
#endif

#endif
