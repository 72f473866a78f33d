/* Bump allocation on the box heap and the node constructors. */
#include <string.h>
#include "am.h"

/* The library's own copies of the inline fast paths (for unoptimised code). */
HEAP *heapAlloc(uint32 cells);
HEAP *simpleNode(uint16 tag, HEAP value);
HEAP plainInt(int32 v);
HEAP plainFloat(float32 v);
HEAP *mkInt(int32 v);
HEAP *mkChar(int32 v);
HEAP *mkBool(int32 v);
HEAP *mkFloat(float32 v);

/* The newest node's next field and its end, for setHeap. */
static HEAP *nextField, *fieldsEnd;
/* The exception and soft limit of the innermost heap bound (0: none). */
extern int currentHeapException;

HEAP *heapAllocChecked(uint32 cells) {
  uintptr_t next = (uintptr_t)(hp + cells);
  if (hpSoftLimit && next > (uintptr_t)hpSoftLimit) {
    if (currentHeapException)
      throwException(currentHeapException);
    else if (next <= (uintptr_t)hpLimit)
      throwException(SoftHeapOverflow);
  }
  if (next > (uintptr_t)hpLimit) throwException(HeapOverflow);
  checkWithin();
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
  if (!nextField || nextField >= fieldsEnd) throwException(InternalError);
  *nextField++ = cell;
}

int32 ordFor(HEAP v, int32 tag) {
  if (!ISPTR(v)) return v.lv;
  return tag == 0 ? v.hp[0].lv : 0;
}
