/*
 * Reports a failed check on stderr and aborts without returning.
 */
#include <stdio.h>
#include <stdlib.h>
#include "cells.h"

void failAssertion(const char *what) {
  fprintf(stderr, "Assertion failed: %s\n", what);
  abort();
}
