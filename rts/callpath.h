/* The fast path of closure calls, an inline definition (ORVO_INLINE) with
 * the library's own copy in calls.c: a closure node (no chain) given at
 * least the arguments it misses builds its frame head here; a partial
 * application and a chain take callChain. After the call returns, the cell
 * above the result tells what belonged to the call (callSlide) and how
 * many arguments are still to apply to the result (callRest). */
#ifndef ORVO_CALLPATH_H
#define ORVO_CALLPATH_H

#include <string.h>
#include "fastpath.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What a closure call leaves in the cell above the result of the call. */
typedef struct {
  uint32 slide, rest;
} callinfo_t;

ORVO_INLINE void putCallInfo(SP at, uint32 slide, uint32 rest) {
  callinfo_t info = {slide, rest};
  memcpy(stack[at].str, &info, sizeof info);
}

ORVO_INLINE callinfo_t callInfo(void) {
  callinfo_t info;
  memcpy(&info, stack[sp].str, sizeof info);
  return info;
}

/* The frame head of a complete call of the closure node, in the three
 * cells pushed from at on: the return point, the call info (slide: the
 * arguments the call consumes, rest: those left for its result) and the
 * static link; the entry goes to pc. */
ORVO_INLINE void callFrame(SP at, HEAP *closure, uint32 slide, uint32 rest, uint32 ret) {
  HEAP point, link;
  point.hp = link.hp = NULL;
  point.pc = ret;
  link.sp = slp;
  pc = closure[1].pc;
  stack[at] = point;
  putCallInfo(at + 1, slide, rest);
  stack[at + 2] = link;
  slp = at + 4; /* the new top, plus one */
  checkWithin();
}

/* Applies the closure in stack cell lsp to the extras cells on top: TRUE
 * when the code must jump to the entry in pc, FALSE when the result (a
 * partial application) is already on the stack. */
boolean callChain(SP lsp, uint32 extras, uint32 ret);

ORVO_INLINE boolean callVar(SP lsp, uint32 extras, uint32 ret) {
  HEAP *closure = stack[lsp].hp;
  if (ORVO_RARELY(!ISPTR(stack[lsp]) || closure->tag != TCLOSURE)) return callChain(lsp, extras, ret);
  uint32 provided = (uint16)closure[3].lv, missing = (uint16)closure[2].lv - provided;
  if (ORVO_RARELY(extras < missing)) return callChain(lsp, extras, ret);
  /* The arguments the node holds, the last first, under the frame head. */
  SP at = inc_spn(provided + 3);
  for (uint32 i = provided; i > 0; i--) stack[at++] = closure[3 + i];
  callFrame(at, closure, provided + missing, extras - missing, ret);
  return TRUE;
}

ORVO_INLINE uint32 callSlide(void) { return callInfo().slide; }

ORVO_INLINE uint32 callRest(void) {
  callinfo_t info = callInfo();
  if (ORVO_RARELY(info.rest)) {
    STACK result = stack[sp - 1];
    sp -= info.slide + 1;
    stack[sp++] = result;
  }
  return info.rest;
}

#ifdef __cplusplus
}
#endif

#endif
