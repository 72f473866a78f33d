/* Foreign functions and their stubs, as a stub file holds them. */
#include <string.h>
#include "ccall.h"

static int sub(int a, int b) { return a - b; }
static int length(const char *s) { return (int)strlen(s); }
static const char *greeting(char c) { return c == 'y' ? "yes" : "no"; }
static double half(float x) { return x / 2; }
static int isPositive(int x) { return x > 0; }

/* A pair (int 32, float 64) in, the pair swapped out. */
static const void *swap(const void *in) {
  /* Static, so the returned pointer stays valid after the call; the next call overwrites the same
     12 bytes. */
  static unsigned char out[12];
  /* The double sits at offset 4 of the input and the int at offset 8 of the output. Copying bytes
     avoids a misaligned access to the packed double. */
  memcpy(out, (const char *)in + 4, 8);
  memcpy(out + 8, in, 4);
  return out;
}

static long fortyTwo(void) { return 42; }

CCALL2(ccall_sub, sub, TOCINT, "-", TOCINT, "-", FROMCINT, "-")
CCALL1(ccall_length, length, TOCSTRING, "-", FROMCINT, "-")
CCALL1(ccall_greeting, greeting, TOCCHAR, "-", FROMCSTRING, "-")
CCALL1(ccall_half, half, TOCFLOAT, "-", FROMCFLOAT, "-")
CCALL1(ccall_isPositive, isPositive, TOCINT, "-", FROMCBOOL, "-")
CCALL1(ccall_swap, swap, TOCRAW, "t2i4f8"/*12*/, FROMCRAW, "t2f8i4"/*12*/)
CCALL0(ccall_fortyTwo, fortyTwo, FROMCINT, "-")
CCALL ccalls[] = {{"sub", &ccall_sub}, {"fortyTwo", &ccall_fortyTwo}};
/* Derived from the table, so adding an entry to ccalls updates the count by itself. */
unsigned nccalls = sizeof(ccalls)/sizeof(CCALL);
