/* A self tail call gives the heap a function took since its entry back,
 * but for what the new arguments reach; so a loop that allocates as it goes
 * runs on in the heap of its first round (until a time bound stops it). */
#include <stdlib.h>
#include <string.h>
#include "internal.h"

/* The tag of a node already moved; its second cell holds the new place. */
#define TMOVED 9

/* The function's heap mark shares the return cell with the return point. */
typedef struct {
  uint32 pc, mark;
} retcell_t;
_Static_assert(sizeof(retcell_t) <= sizeof(STACK), "return cell holds the heap mark");

void markFrameHeap(void) {
  retcell_t r;
  memcpy(&r, &stack[RET_PC()], sizeof r);
  r.mark = (uint32)(hp - heap);
  memcpy(&stack[RET_PC()], &r, sizeof r);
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

void reclaimTailCall(uint32 args) {
  retcell_t r;
  memcpy(&r, &stack[RET_PC()], sizeof r);
  HEAP *mark = heap + r.mark;
  if (mark >= hp) return;
  /* Only when the round's nodes outgrow the room left: each survivor is
   * then moved once per as many cells allocated. */
  HEAP *limit = hpSoftLimit && hpSoftLimit < hpLimit ? hpSoftLimit : hpLimit;
  if (limit > hp && hp - mark <= limit - hp) return;
  young_t y = {mark, hp, malloc(sizeof(HEAP) * (size_t)(hp - mark)), 0};
  if (!y.copy) return;
  for (uint32 i = 0; i < args; i++) move(&y, &stack[ARG(i)]);
  for (uint32 at = 0; at < y.used;) {
    HEAP *n = y.copy + at;
    uint32 first, count, cells = nodeCells(n, &first, &count);
    if (n[0].tag == TCHAIN) move(&y, &n[1]);
    for (uint32 k = 0; k < count; k++) move(&y, &n[first + k]);
    at += cells;
  }
  memcpy(mark, y.copy, sizeof(HEAP) * y.used);
  hp = mark + y.used;
  free(y.copy);
}
