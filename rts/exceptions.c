/* The names of exceptions and the report of one that no handler takes. */
#include <string.h>
#include "engine.h"

/* Each exists in one mode's programs only. */
extern const char *getConName(uint16 c) __attribute__((weak));
extern void dumpExcVal(FILE *file, HEAP h) __attribute__((weak));

/* As a program names them: a time bound's ExpressionWithin is Timeout. */
static const char *const builtinNames[] = {
    "StackOverflow", "HeapOverflow", "WireOverflow", "MatchFail", "Div0",
    "InternalError", "OutOfBounds", "BoxWithin", "BoxTimeout", "WireWithin",
    "WireTimeout", "Timeout", "EndOfFile", "SoftStackOverflow", "SoftHeapOverflow"};

const char *builtinExceptionName(int exc) {
  if (exc < StackOverflow || exc > SoftHeapOverflow) return NULL;
  return builtinNames[exc - StackOverflow];
}

const char *exceptionName(HEAP exc, char *buf, size_t size) {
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
