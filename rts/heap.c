/* The heap registers, bump allocation past a bound or limit, strings and
 * the layout of boxed nodes; the fast path of allocation and the other
 * node constructors are inline in cells.h. */
#include <string.h>
#include "cells.h"

/* The library's own copies of the inline fast paths (for unoptimised code). */
HEAP *heapAlloc(uint32 cells);
HEAP *simpleNode(uint16 tag, HEAP value);
HEAP plainInt(int32 v);
HEAP plainFloat(float32 v);
HEAP *mkInt(int32 v);
HEAP *mkChar(int32 v);
HEAP *mkBool(int32 v);
HEAP *mkFloat(float32 v);
HEAP *compoundNode(uint32 head, uint32 size);
HEAP *taggedNode(uint16 tag, uint32 size);
HEAP *closureNode(uint16 tag, HEAP first, uint16 needed, uint16 provided);
HEAP *mkFun(uint32 entry, uint16 needed, uint16 provided);
HEAP *mkChain(HEAP *node, uint16 needed, uint16 provided);
HEAP *mkCon(int tag, uint32 size);
HEAP *mkTup(uint32 size);
HEAP *mkVec(uint32 size);
void setHeap(HEAP cell);

HEAP *hp, *hpLimit, *hpSoftLimit;
int currentHeapException;
boolean unboxedMode;
void (*heapRaise)(int exc);

HEAP *heapNextField, *heapFieldsEnd;

HEAP *heapAllocChecked(uint32 cells) {
  uintptr_t next = (uintptr_t)(hp + cells);
  if (hpSoftLimit && next > (uintptr_t)hpSoftLimit) {
    if (currentHeapException)
      heapRaise(currentHeapException);
    else if (next <= (uintptr_t)hpLimit)
      heapRaise(SoftHeapOverflow);
  }
  if (next > (uintptr_t)hpLimit) heapRaise(HeapOverflow);
  HEAP *node = hp;
  hp += cells;
  memset(node, 0, sizeof(HEAP) * cells);
  return node;
}

HEAP *mkStr(const char *bytes, uint32 length) {
  uint32 head = unboxedMode ? 1 : 2;
  HEAP *node = heapAlloc(head + (length + 7) / 8);
  if (!unboxedMode) node[0].tag = TSTR;
  node[head - 1].lv = (int32)length;
  memcpy(node + head, bytes, length);
  return node;
}

int32 ordFor(HEAP v, int32 tag) {
  if (!ISPTR(v)) return v.lv;
  return tag == 0 ? v.hp[0].lv : 0;
}

uint32 nodeCells(HEAP *n, uint32 *first, uint32 *count) {
  *first = *count = 0;
  switch (n->tag) {
    case TINT:
    case TCHAR:
    case TBOOL:
    case TFLOAT:
      return 2;
    case TSTR:
      return 2 + ((uint32)n[1].lv + 7) / 8;
    case TCLOSURE:
    case TCHAIN:
      *first = 4;
      *count = (uint16)n[3].lv;
      return 4 + *count;
  }
  if (n->tag < TTUP) heapRaise(InternalError);
  *first = 2;
  *count = (uint32)n[1].lv;
  return 2 + *count;
}
