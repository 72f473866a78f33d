/* Bump allocation on the box heap, the node constructors and the layout
 * of boxed nodes. */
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

HEAP *hp, *hpLimit, *hpSoftLimit;
int currentHeapException;
boolean unboxedMode;
void (*heapRaise)(int exc);

/* The newest node's next field and its end, for setHeap. */
static HEAP *nextField, *fieldsEnd;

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

/* A node of a tag cell, a count cell and size fields (the count when the
 * layout has one). */
static HEAP *compound(uint32 head, uint32 size) {
  HEAP *node = heapAlloc(head + size);
  nextField = node + head;
  fieldsEnd = nextField + size;
  return node;
}

static HEAP *tagged(uint16 tag, uint32 size) {
  HEAP *node = compound(2, size);
  node[0].tag = tag;
  node[1].lv = (int32)size;
  return node;
}

static HEAP *closureNode(uint16 tag, HEAP first, uint16 needed, uint16 provided) {
  HEAP *node = compound(4, provided);
  node[0].tag = tag;
  node[1] = first;
  node[2].lv = needed;
  node[3].lv = provided;
  return node;
}

HEAP *mkFun(uint32 entry, uint16 needed, uint16 provided) {
  HEAP first;
  first.hp = NULL;
  first.pc = entry;
  return closureNode(TCLOSURE, first, needed, provided);
}

HEAP *mkChain(HEAP *node, uint16 needed, uint16 provided) {
  HEAP first;
  first.hp = node;
  return closureNode(TCHAIN, first, needed, provided);
}

HEAP *mkCon(int tag, uint32 size) {
  if (!unboxedMode) return tagged((uint16)(TCON + tag), size);
  HEAP *node = compound(1, size);
  node[0].lv = tag;
  return node;
}

HEAP *mkTup(uint32 size) {
  if (!unboxedMode) return tagged(TTUP, size);
  if (size == 0) {
    nextField = fieldsEnd = NULL;
    return (HEAP *)1;
  }
  return compound(0, size);
}

HEAP *mkVec(uint32 size) {
  if (!unboxedMode) return tagged(TVECTOR, size);
  HEAP *node = compound(1, size);
  node[0].lv = (int32)size;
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

void setHeap(HEAP cell) {
  if (!nextField || nextField >= fieldsEnd) heapRaise(InternalError);
  *nextField++ = cell;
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
