/* Names and debug dumps of exceptions and boxes. */
#include <string.h>
#include "am.h"

/* Each exists in one mode's programs only. */
extern const char *getConName(uint16 c) __attribute__((weak));
extern void dumpExcVal(FILE *file, HEAP h) __attribute__((weak));

static const char *const builtinNames[] = {
    "StackOverflow", "HeapOverflow", "WireOverflow", "MatchFail", "Div0",
    "InternalError", "OutOfBounds", "BoxWithin", "BoxTimeout", "WireWithin",
    "WireTimeout", "ExpressionWithin", "EndOfFile", "SoftStackOverflow", "SoftHeapOverflow"};

const char *builtinExceptionName(int exc) {
  if (exc < StackOverflow || exc > SoftHeapOverflow) return NULL;
  return builtinNames[exc - StackOverflow];
}

/* The name of an exception value into buf. */
static const char *exceptionName(HEAP exc, char *buf, size_t size) {
  if (!ISPTR(exc)) return "?";
  if (!unboxedMode) {
    int n = exc.hp->tag - TCON;
    const char *name = builtinExceptionName(n);
    if (!name && n >= USER_CONSTRUCTORS_OFFSET && getConName)
      name = getConName((uint16)(n - USER_CONSTRUCTORS_OFFSET));
    return name ? name : "?";
  }
  const char *name = builtinExceptionName(exc.hp[0].lv + 7);
  if (name) return name;
  if (!dumpExcVal) return "?";
  /* The program's printer writes the name and the payload: keep the name. */
  FILE *f = fmemopen(buf, size, "w");
  if (!f) return "?";
  dumpExcVal(f, exc);
  fclose(f);
  buf[size - 1] = 0;
  buf[strcspn(buf, " ")] = 0;
  return buf[0] ? buf : "?";
}

void reportUnhandled(FILE *f, HEAP exc, box_t *b) {
  char buf[256] = {0};
  const char *boxName = b ? getBoxName(b) : NULL;
  fprintf(f, "Unhandled exception %s in box %s\n", exceptionName(exc, buf, sizeof buf),
          boxName ? boxName : "none");
}

void dumpException(FILE *f, HEAP exc) {
  if (quiet) return;
  char buf[256] = {0};
  fprintf(f, "exception %s\n", exceptionName(exc, buf, sizeof buf));
}

void debugException(HEAP exc) {
  if (quiet) return;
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
