/* The C side of ffi.orvo, as its stub sees it. */
int triple(int x);
