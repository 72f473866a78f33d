/* A stack of work for walking values without recursion: the walks of
 * comparing, printing and assigning keep the parts still to visit here
 * rather than on the C stack, so a value of any depth is walked in memory
 * proportional to its size. Running out of memory raises HeapOverflow. */
#ifndef ORVO_WALK_H
#define ORVO_WALK_H

#include "cells.h"

/* One part to visit: a pair of values, with a mark (text) of what to do
 * with them or the comparison (cmp) to make of them; a value to print
 * carries its descriptor (type) and what the descriptor's type variables
 * stand for (args). */
typedef struct {
  HEAP a, b;
  const char *text;
  cmp_f cmp;
  const char *type;
  const void *args;
} walkitem_t;

typedef struct {
  walkitem_t *items;
  uint32 count, room;
} walk_t;

#define WALK_INIT {NULL, 0, 0}

void walkPush(walk_t *w, walkitem_t item);
/* The most recently pushed item into *item; FALSE when none is left. */
boolean walkPop(walk_t *w, walkitem_t *item);
void walkFree(walk_t *w);
/* Frees the walk, then raises the exception. */
_Noreturn void walkThrow(walk_t *w, int exc);

#endif
