/* A boxed function's entry marks the heap in its frame; a self tail call,
 * its arguments in place, gives back the heap taken since but for what the
 * arguments reach (reclaimTailCall, fastpath.h; reclaim.c). */
#include <stddef.h>
#include <string.h>
#include "engine.h"

/* The library's own copy of the inline fast path (for unoptimised code). */
void reclaimTailCall(SP frame, uint32 args);

_Static_assert(sizeof(retcell_t) <= sizeof(STACK), "return cell holds the heap mark");

/* The mark goes beside the return point, which stays as the call left it. */
void markFrameHeap(SP frame) {
  uint32 mark = heapMark();
  memcpy(stack[RET_PCF(frame)].str + offsetof(retcell_t, mark), &mark, sizeof mark);
}
