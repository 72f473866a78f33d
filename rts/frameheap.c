/* A boxed function's entry marks the heap in its frame; a self tail call,
 * its arguments in place, gives back the heap taken since but for what the
 * arguments reach (reclaim.c). */
#include <string.h>
#include "engine.h"

/* The function's heap mark shares the return cell with the return point. */
typedef struct {
  uint32 pc, mark;
} retcell_t;
_Static_assert(sizeof(retcell_t) <= sizeof(STACK), "return cell holds the heap mark");

void markFrameHeap(SP frame) {
  retcell_t r;
  memcpy(&r, &stack[RET_PCF(frame)], sizeof r);
  r.mark = heapMark();
  memcpy(&stack[RET_PCF(frame)], &r, sizeof r);
}

void reclaimTailCall(SP frame, uint32 args) {
  retcell_t r;
  memcpy(&r, &stack[RET_PCF(frame)], sizeof r);
  /* The arguments lie below the return cell, the first on top. */
  reclaimAbove(r.mark, &stack[RET_PCF(frame) - args], args);
}
