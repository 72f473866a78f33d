/* Does not compile: a foreign call of nine arguments. */
#include "ccall.h"

static int nine(int a, int b, int c, int d, int e, int f, int g, int h, int i) {
  return a + b + c + d + e + f + g + h + i;
}

CCALL9(ccall_nine, nine, TOCINT, "-", TOCINT, "-", TOCINT, "-", TOCINT, "-", TOCINT, "-",
       TOCINT, "-", TOCINT, "-", TOCINT, "-", TOCINT, "-", FROMCINT, "-")
