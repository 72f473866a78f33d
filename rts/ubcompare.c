/* The walk of the unboxed comparisons that oam2c writes: one comparison at
 * a time, each pushing the parts it leaves to the walk. */
#include "engine.h"
#include "walk.h"

/* The walk of the comparison under way, or NULL. */
static walk_t *comparing;

boolean cmpWalking(void) { return comparing != NULL; }

res_e cmpWalk(cmp_f f, HEAP x, HEAP y, boolean less) {
  walk_t w = WALK_INIT;
  walkitem_t item = {.a = x, .b = y, .cmp = f};
  res_e result;
  comparing = &w;
  do result = item.cmp(item.a, item.b, less);
  while (result == RES_EQ && walkPop(&w, &item));
  comparing = NULL;
  walkFree(&w);
  return result;
}

void cmpLater(cmp_f f, HEAP x, HEAP y) {
  walk_t *w = comparing;
  /* Out of memory the walk ends with the exception. */
  if (w->count == w->room) comparing = NULL;
  walkPush(w, (walkitem_t){.a = x, .b = y, .cmp = f});
  comparing = w;
}

res_e cmpCounts(HEAP x, HEAP y, boolean less) {
  uint32 nx = (uint32)x.lv, ny = (uint32)y.lv;
  if (nx == ny) return RES_EQ;
  return less && nx < ny ? RES_LESS : RES_NEQ;
}
