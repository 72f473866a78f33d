/* Debug dumps of exceptions and boxes. */
#include "devices.h"

/* Starts TRUE, and each dump tests it before anything else, so nothing is printed, nor an argument
   followed, until other code clears it. */
boolean quiet = TRUE;

void dumpException(FILE *f, HEAP exc) {
  if (quiet) return;
  char buf[256] = {0};
  fprintf(f, "exception %s\n", exceptionName(exc, buf, sizeof buf));
}

void debugException(HEAP exc) {
  if (quiet) return;
  /* No box may be running, and one may have no name; both cases print as none. */
  const char *boxName = currentBox ? getBoxName(currentBox) : NULL;
  char buf[256] = {0};
  fprintf(stderr, "exception %s raised in box %s (schedule %u)\n",
          exceptionName(exc, buf, sizeof buf), boxName ? boxName : "none", schedules);
}

void dumpBox(FILE *f, box_t *b) {
  if (quiet) return;
  const char *name = getBoxName(b);
  fprintf(f, "box %s: run 0x%04x block 0x%04x heap %u stack %u runs %u\n", name ? name : "?",
          b->runPattern, b->blockPattern, b->hpMax, b->spMax, b->activeCnt);
}
