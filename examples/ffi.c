/* The C side of ffi.orvo. */
int triple(int x) { return 3 * x; }
