/* Wires: a committed and a pending value, each in a region of wire memory;
 * committing swaps the two, so a wire takes at most two regions. */
#include <string.h>
#include "wires.h"

HEAP *copyLimit;

/* The library's own copies of the inline fast paths (for unoptimised code). */
STACK wireRead(wire_t *w);
void wireConsume(wire_t *w);
void wireSetPending(wire_t *w);
void wireOutput(wire_t *w);
void copyScalar(wire_t *w, HEAP *node, uint32 cells);
void boxOutput(uint32 b, const port_t *ports, uint32 count, STACK *top);

void wireInit(wire_t *w) { memset(w, 0, sizeof *w); }
void wireRevokePending(wire_t *w) { w->pendingFlag = FALSE; }

HEAP *copyReserve(HEAP **at, uint32 cells) {
  HEAP *start = *at;
  if ((uintptr_t)start + sizeof(HEAP) * (uintptr_t)cells > (uintptr_t)copyLimit)
    throwException(WireOverflow);
  *at = start + cells;
  return start;
}

/* The node *cell points to copied to *at, and *cell pointed at the copy (a
 * cell that holds no pointer is kept as it is). */
static void copyNode(HEAP **at, HEAP *cell) {
  if (!ISPTR(*cell)) return;
  uint32 first, count;
  uint32 cells = nodeCells(cell->hp, &first, &count);
  HEAP *copy = copyReserve(at, cells);
  memcpy(copy, cell->hp, sizeof(HEAP) * cells);
  cell->hp = copy;
}

/* Deep copy, breadth first: the copies already made are scanned in order
 * and the nodes each points to are copied after them, so a value of any
 * shape takes no room beyond the region. */
void copyBoxed(HEAP **at, HEAP *dest, HEAP *src) {
  HEAP *scan = *at;
  dest->hp = src;
  copyNode(at, dest);
  while (scan < *at) {
    uint32 first, count;
    uint32 cells = nodeCells(scan, &first, &count);
    if (scan->tag == TCHAIN) copyNode(at, &scan[1]);
    for (uint32 i = 0; i < count; i++) copyNode(at, &scan[first + i]);
    scan += cells;
  }
}

/* Memory off the top of the heap; none past its start. */
HEAP *takeRegion(uint32 cells) {
  if ((uintptr_t)hpLimit - (uintptr_t)heap < sizeof(HEAP) * (uintptr_t)cells) throwException(HeapOverflow);
  hpLimit -= cells;
  return hpLimit;
}

void copyRegion(wire_t *w, uint32 cells) {
  if (!w->pending.region) w->pending.region = takeRegion(cells);
  /* A region reaching into the heap in use would overwrite live nodes. */
  if ((uintptr_t)w->pending.region < (uintptr_t)hp) throwException(HeapOverflow);
  copyLimit = w->pending.region + cells;
}

void copyPending(wire_t *w, HEAP *node, uint32 cells) {
  copyRegion(w, cells);
  HEAP *at = w->pending.region;
  copyBoxed(&at, &w->pending.value, node);
  if ((uint32)(at - w->pending.region) > w->hpMax) w->hpMax = (uint32)(at - w->pending.region);
}
