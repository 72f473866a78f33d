/*
 * Runs a callback and reports whether it raised a runtime exception.
 */
#include "engine.h"

int rtsRaises(void (*fn)(void *), void *arg) {
  /* setjmp returns 0 when called directly and nonzero after a jump. Since fn runs inside this
     function, excJmp stays valid for it. */
  if (setjmp(excJmp)) return 1;
  fn(arg);
  return 0;
}
