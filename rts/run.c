/* The start and end of a run. The scheduler stops after a super-step once
 * nSchedules is passed; activity (a box ending a run, a wire committed, a
 * device delivering) moves that stop to the super-step after the next, so
 * the run ends after the first whole super-step without activity. Writing
 * the exit device ends it after that commit. */
#include <string.h>
#include "devices.h"

void runStart(char **argv, boolean unboxed) {
  arguments = argv + 1;
  unboxedMode = unboxed;
  /* The heap's exceptions are the engine's. */
  heapRaise = throwException;
  runActivity = 0;
  runStopping = exitWritten = FALSE;
  updateCurrentTime();
}

/* The exception a box died of is the node setException left at stack 0. */
static int exceptionNumber(HEAP exc) {
  if (!ISPTR(exc)) return 0;
  return unboxedMode ? exc.hp[0].lv + 7 : exc.hp->tag - TCON;
}

int runFinish(void) {
  box_t *dead = currentBox && (currentBox->runPattern & 0x2000) ? currentBox : NULL;
  char message[512] = {0};
  if (dead && exceptionNumber(stack[0]) != EndOfFile) {
    FILE *f = fmemopen(message, sizeof message - 1, "w");
    if (f) {
      reportUnhandled(f, stack[0], dead);
      fclose(f);
    }
  }
  /* Values written before the end reach their devices; an exception now
   * has no box to go to. */
  currentBox = NULL;
  output();
  boolean lost = outputsFlushFailed();
  fflush(NULL);
  if (message[0]) {
    fputs(message, stderr);
    return 1;
  }
  if (lost) return 1;
  return exitWritten ? exitCode : 0;
}

/* Verify blocks: a note on standard error when a block used more heap
 * (4-byte words) or stack (cells) than its stated amounts. */
static struct {
  HEAP *hp;
  SP sp;
} verifyFrom[64];
static uint32 verifyDepth;

void verifyStart(void) {
  if (verifyDepth < 64) {
    verifyFrom[verifyDepth].hp = hp;
    verifyFrom[verifyDepth].sp = sp;
  }
  verifyDepth++;
}

void verifyEnd(uint32 heapWords, uint32 stackCells) {
  if (!verifyDepth || --verifyDepth >= 64) return;
  HEAP *from = verifyFrom[verifyDepth].hp;
  uint32 heapUsed = hp > from ? (uint32)(2 * (hp - from)) : 0;
  uint32 stackUsed = sp > verifyFrom[verifyDepth].sp ? sp - verifyFrom[verifyDepth].sp : 0;
  if (heapUsed > heapWords || stackUsed > stackCells)
    fprintf(stderr, "verify: %u heap words (at most %u), %u stack cells (at most %u)\n", heapUsed,
            heapWords, stackUsed, stackCells);
}
