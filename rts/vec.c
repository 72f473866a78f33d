/* Vectors: indexing and update; the combinators' loops are inline in
 * vecpath.h. */
#include "prims.h"

/* The library's own copies of the inline fast paths (for unoptimised code). */
uint32 vecCount(HEAP v);
HEAP *vecElements(HEAP v);
HEAP vecIntCell(int32 i);
int32 vecIntOf(HEAP c);
uint32 vecOperands(vecop_e op);
void vecBegin(vecop_e op);
uint32 vecNext(vecop_e op, SP *closure);
void vecStore(vecop_e op);
void vecEnd(vecop_e op);

/* The position of the index operand (the second) in the vector on top; an
 * index outside 1 .. size raises OutOfBounds. */
static uint32 position(HEAP v) {
  int32 i = vecIntOf(stack[sp - 2]);
  if (i < 1 || (uint32)i > vecCount(v)) throwException(IndexOutOfBounds);
  return (uint32)i - 1;
}

void primVectorIndex(void) {
  HEAP v = stack[sp - 1];
  HEAP e = vecElements(v)[position(v)];
  sp -= 2;
  stack[inc_sp()] = e;
}

void primVectorUpdate(void) {
  HEAP v = stack[sp - 1];
  uint32 i = position(v), n = vecCount(v);
  HEAP copy;
  copy.hp = mkVec(n);
  for (uint32 k = 0; k < n; k++) vecElements(copy)[k] = vecElements(v)[k];
  vecElements(copy)[i] = stack[sp - 3];
  sp -= 3;
  stack[inc_sp()] = copy;
}
