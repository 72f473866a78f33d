/*
 * Keeps pending items in one growing array, last in, first out; a push may move the array, so
 * walkPop hands out copies.
 */
#include "walk.h"
#include <stdlib.h>

void walkPush(walk_t *w, walkitem_t item) {
  if (w->count == w->room) {
    uint32 room = w->room ? 2 * w->room : 64;
    /* Doubling a room of 2^31 wraps to 0, which fails this test and ends in HeapOverflow. */
    walkitem_t *items = room > w->room ? realloc(w->items, sizeof(walkitem_t) * (size_t)room) : NULL;
    if (!items) walkThrow(w, HeapOverflow);
    w->items = items;
    w->room = room;
  }
  w->items[w->count++] = item;
}

boolean walkPop(walk_t *w, walkitem_t *item) {
  if (!w->count) return FALSE;
  *item = w->items[--w->count];
  return TRUE;
}

void walkFree(walk_t *w) {
  free(w->items);
  w->items = NULL;
  w->count = w->room = 0;
}

void walkThrow(walk_t *w, int exc) {
  /* Must come first, since the raise does not return here. */
  walkFree(w);
  heapRaise(exc);
  abort(); /* not reached: the exception leaves by longjmp */
}
