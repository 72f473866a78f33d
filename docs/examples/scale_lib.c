/*
 * Multiplies two ints; the product has to fit in an int.
 */
#include "scale_lib.h"

int scale(int k, int x) { return k * x; }
