/* The C side of ffi.orvo. */
#include "ffi_lib.h"

int triple(int x) { return 3 * x; }
int minus(int a, int b) { return a - b; }
