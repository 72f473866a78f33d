#include <stdio.h>
#include <stdlib.h>
#include "fail.h"

void failAssertion(const char *what) {
  fprintf(stderr, "Assertion failed: %s\n", what);
  abort();
}
