/* Wires: a committed and a pending value, each in a region of wire memory;
 * committing swaps the two, so a wire takes at most two regions. */
#include <string.h>
#include "internal.h"

HEAP *copyLimit;

void wireInit(wire_t *w) { memset(w, 0, sizeof *w); }

STACK wireRead(wire_t *w) {
  if (w->availableFlag) return w->available.value;
  STACK none;
  none.hp = NULL;
  return none;
}

void wireConsume(wire_t *w) { w->availableFlag = FALSE; }
void wireSetPending(wire_t *w) { w->pendingFlag = TRUE; }
void wireRevokePending(wire_t *w) { w->pendingFlag = FALSE; }

void wireOutput(wire_t *w) {
  noteActivity();
  SWAP(wireval_t, w->available, w->pending);
  w->availableFlag = TRUE;
  w->pendingFlag = FALSE;
}

HEAP *copyReserve(HEAP **at, uint32 cells) {
  HEAP *start = *at;
  if ((uintptr_t)start + sizeof(HEAP) * (uintptr_t)cells > (uintptr_t)copyLimit)
    throwException(WireOverflow);
  *at = start + cells;
  return start;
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
  if (n->tag < TTUP) throwException(InternalError);
  *first = 2;
  *count = (uint32)n[1].lv;
  return 2 + *count;
}

/* Deep copy; the last pointer of a node is followed by a loop, so long
 * lists do not deepen the C stack. */
void copyBoxed(HEAP **at, HEAP *dest, HEAP *src) {
  for (;;) {
    if (!ISPTR((HEAP){.hp = src})) {
      dest->hp = src;
      return;
    }
    uint32 first, count;
    uint32 cells = nodeCells(src, &first, &count);
    HEAP *copy = copyReserve(at, cells);
    memcpy(copy, src, sizeof(HEAP) * cells);
    dest->hp = copy;
    if (src->tag == TCHAIN) copyBoxed(at, &copy[1], src[1].hp);
    if (!count) return;
    for (uint32 i = 0; i + 1 < count; i++) copyBoxed(at, &copy[first + i], src[first + i].hp);
    dest = &copy[first + count - 1];
    src = src[first + count - 1].hp;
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
