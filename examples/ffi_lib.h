/* The C side of ffi.orvo, as its stubs see it. */
int triple(int x);
int minus(int a, int b);
