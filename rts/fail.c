#include <stdio.h>
#include <stdlib.h>
#include "internal.h"

void failAssertion(const char *what) {
  fprintf(stderr, "Assertion failed: %s\n", what);
  abort();
}
