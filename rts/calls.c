/* Closure calls: the slow path of a partial application or a chain
 * (callChain) and the library's own copy of the fast path (callpath.h). */
#include "engine.h"

/* The library's own copies of the inline fast paths (for unoptimised code). */
void putCallInfo(SP at, uint32 slide, uint32 rest);
callinfo_t callInfo(void);
void callFrame(SP at, HEAP *closure, uint32 slide, uint32 rest, uint32 ret);
boolean callVar(SP lsp, uint32 extras, uint32 ret);
uint32 callSlide(void);
uint32 callRest(void);

_Static_assert(sizeof(callinfo_t) == sizeof(STACK), "call info fills one cell");

/* Pushes the arguments a closure or chain node holds, the last first. */
static uint32 pushProvided(HEAP *node) {
  uint32 provided = (uint16)node[3].lv;
  for (uint32 i = provided; i > 0; i--) stack[inc_sp()] = node[3 + i];
  return provided;
}

boolean callChain(SP lsp, uint32 extras, uint32 ret) {
  HEAP *closure = stack[lsp].hp;
  if (!ISPTR(stack[lsp]) || (closure->tag != TCLOSURE && closure->tag != TCHAIN))
    failAssertion("closure->tag == 10 || closure->tag == 11");
  uint32 missing = (uint16)closure[2].lv - (uint16)closure[3].lv;
  if (extras < missing) {
    HEAP *chain = mkChain(closure, (uint16)missing, (uint16)extras);
    for (uint32 i = 1; i <= extras; i++) setHeap(stack[sp - i]);
    stack[inc_sp()].hp = chain;
    inc_sp(); /* room for the call info above the chain */
    sp--;
    putCallInfo(sp, extras, 0);
    return FALSE;
  }
  uint32 pushed = 0;
  while (closure->tag == TCHAIN) {
    pushed += pushProvided(closure);
    closure = closure[1].hp;
    if (!closure) break;
  }
  if (!closure || closure->tag != TCLOSURE) failAssertion("closure->tag == 10");
  pushed += pushProvided(closure);
  callFrame(inc_spn(3), closure, pushed + missing, extras - missing, ret);
  return TRUE;
}
