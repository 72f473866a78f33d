/* The heap above a mark given back, but for what some root cells reach: a
 * self tail call gives back what a function took since its entry
 * (frameheap.c), so a loop that allocates as it goes runs on in the heap of
 * its first round (until a time bound stops it). The survivors are copied
 * out of the young nodes into one buffer, kept for the next reclaim and
 * grown to the most young nodes yet. */
#include <stdlib.h>
#include <string.h>
#include "cells.h"

/* The library's own copy of the inline fast path (for unoptimised code). */
void reclaimAbove(uint32 mark, HEAP *roots, uint32 count);

/* The tag of a node already moved; its second cell holds the new place. */
#define TMOVED 9

/* The heap's top, as a cell offset, at the newest assignment that made a
 * node reach nodes younger than itself; a mark below it keeps its heap
 * (older nodes, which are not walked, may reach the round's). */
static uint32 assignedAt;

void noteAssignment(void) { assignedAt = (uint32)(hp - heap); }

uint32 heapMark(void) {
  uint32 mark = (uint32)(hp - heap);
  /* Below it the heap was emptied since, and the marks of then are gone. */
  if (mark < assignedAt) assignedAt = 0;
  return mark;
}

typedef struct {
  HEAP *from, *to; /* the young nodes */
  HEAP *copy;      /* their survivors, laid out as from on */
  uint32 used;
} young_t;

/* A young node moves once; later references follow it. */
static void move(young_t *y, HEAP *cell) {
  HEAP *n = cell->hp;
  if (!ISPTR(*cell) || n < y->from || n >= y->to) return;
  if (n[0].tag == TMOVED) {
    cell->hp = n[1].hp;
    return;
  }
  uint32 first, count, cells = nodeCells(n, &first, &count);
  memcpy(y->copy + y->used, n, sizeof(HEAP) * cells);
  n[0].tag = TMOVED;
  n[1].hp = y->from + y->used;
  cell->hp = n[1].hp;
  y->used += cells;
}

/* The buffer with room for so many cells, or NULL when there is no memory. */
static HEAP *survivorRoom(size_t cells) {
  static HEAP *buffer;
  static size_t room;
  if (cells <= room) return buffer;
  HEAP *grown = realloc(buffer, sizeof(HEAP) * cells);
  if (!grown) return NULL;
  buffer = grown;
  room = cells;
  return buffer;
}

void reclaimYoung(uint32 at, HEAP *roots, uint32 count) {
  HEAP *mark = heap + at;
  if (mark >= hp || at < assignedAt) return;
  young_t y = {mark, hp, survivorRoom((size_t)(hp - mark)), 0};
  if (!y.copy) return;
  for (uint32 i = count; i-- > 0;) move(&y, &roots[i]);
  for (uint32 at = 0; at < y.used;) {
    HEAP *n = y.copy + at;
    uint32 first, count, cells = nodeCells(n, &first, &count);
    if (n[0].tag == TCHAIN) move(&y, &n[1]);
    for (uint32 k = 0; k < count; k++) move(&y, &n[first + k]);
    at += cells;
  }
  memcpy(mark, y.copy, sizeof(HEAP) * y.used);
  hp = mark + y.used;
}
