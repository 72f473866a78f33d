/* Foreign-call stubs. CCALLk(stub, function, then per argument a TOC
 * conversion and its descriptor, then a FROMC conversion and its descriptor)
 * defines void stub(void): it pops the k arguments (the first on top),
 * converts each to C, calls the function and pushes its result as a value,
 * unless the time bound in force ran out meanwhile (checkDeadline).
 * RAW values travel as packed bytes by their descriptor; a function with a
 * RAW result returns a pointer to the packed bytes. */
#ifndef ORVO_CCALL_H
#define ORVO_CCALL_H

#include "am.h"

#ifdef __cplusplus
extern "C" {
#endif

int32 ccallInt(HEAP v);
float32 ccallFloat(HEAP v);
/* A NUL-terminated copy, and a packed copy, valid until eight more. */
const char *ccallString(HEAP v);
void *ccallPack(const char *type, HEAP v);
HEAP ccallFromInt(int tag, int64_t x);
HEAP ccallFromFloat(double x);
HEAP ccallFromString(const char *s);
HEAP ccallUnpack(const char *type, const void *bytes);

#define TOCBOOL(d, v) (ccallInt(v) != 0)
#define TOCCHAR(d, v) ((char)ccallInt(v))
#define TOCINT(d, v) ccallInt(v)
#define TOCFLOAT(d, v) ccallFloat(v)
#define TOCSTRING(d, v) ccallString(v)
#define TOCRAW(d, v) ccallPack(d, v)
#define FROMCBOOL(d, x) ccallFromInt(TBOOL, (x) != 0)
#define FROMCCHAR(d, x) ccallFromInt(TCHAR, (x))
#define FROMCINT(d, x) ccallFromInt(TINT, (x))
#define FROMCFLOAT(d, x) ccallFromFloat(x)
#define FROMCSTRING(d, x) ccallFromString(x)
#define FROMCRAW(d, x) ccallUnpack(d, (x))

#define CCALL0(stub, fn, rc, rd) \
  void stub(void) { HEAP r_ = rc(rd, fn()); checkDeadline(); stack[inc_sp()] = r_; }
#define CCALL1(stub, fn, c1, d1, rc, rd) \
  void stub(void) { HEAP a1_ = stack[--sp]; HEAP r_ = rc(rd, fn(c1(d1, a1_))); checkDeadline(); stack[inc_sp()] = r_; }
#define CCALL2(stub, fn, c1, d1, c2, d2, rc, rd) \
  void stub(void) { HEAP a1_ = stack[--sp]; HEAP a2_ = stack[--sp]; HEAP r_ = rc(rd, fn(c1(d1, a1_), c2(d2, a2_))); checkDeadline(); stack[inc_sp()] = r_; }
#define CCALL3(stub, fn, c1, d1, c2, d2, c3, d3, rc, rd) \
  void stub(void) { HEAP a1_ = stack[--sp]; HEAP a2_ = stack[--sp]; HEAP a3_ = stack[--sp]; HEAP r_ = rc(rd, fn(c1(d1, a1_), c2(d2, a2_), c3(d3, a3_))); checkDeadline(); stack[inc_sp()] = r_; }
#define CCALL4(stub, fn, c1, d1, c2, d2, c3, d3, c4, d4, rc, rd) \
  void stub(void) { HEAP a1_ = stack[--sp]; HEAP a2_ = stack[--sp]; HEAP a3_ = stack[--sp]; HEAP a4_ = stack[--sp]; HEAP r_ = rc(rd, fn(c1(d1, a1_), c2(d2, a2_), c3(d3, a3_), c4(d4, a4_))); checkDeadline(); stack[inc_sp()] = r_; }
#define CCALL5(stub, fn, c1, d1, c2, d2, c3, d3, c4, d4, c5, d5, rc, rd) \
  void stub(void) { HEAP a1_ = stack[--sp]; HEAP a2_ = stack[--sp]; HEAP a3_ = stack[--sp]; HEAP a4_ = stack[--sp]; HEAP a5_ = stack[--sp]; HEAP r_ = rc(rd, fn(c1(d1, a1_), c2(d2, a2_), c3(d3, a3_), c4(d4, a4_), c5(d5, a5_))); checkDeadline(); stack[inc_sp()] = r_; }
#define CCALL6(stub, fn, c1, d1, c2, d2, c3, d3, c4, d4, c5, d5, c6, d6, rc, rd) \
  void stub(void) { HEAP a1_ = stack[--sp]; HEAP a2_ = stack[--sp]; HEAP a3_ = stack[--sp]; HEAP a4_ = stack[--sp]; HEAP a5_ = stack[--sp]; HEAP a6_ = stack[--sp]; HEAP r_ = rc(rd, fn(c1(d1, a1_), c2(d2, a2_), c3(d3, a3_), c4(d4, a4_), c5(d5, a5_), c6(d6, a6_))); checkDeadline(); stack[inc_sp()] = r_; }
#define CCALL7(stub, fn, c1, d1, c2, d2, c3, d3, c4, d4, c5, d5, c6, d6, c7, d7, rc, rd) \
  void stub(void) { HEAP a1_ = stack[--sp]; HEAP a2_ = stack[--sp]; HEAP a3_ = stack[--sp]; HEAP a4_ = stack[--sp]; HEAP a5_ = stack[--sp]; HEAP a6_ = stack[--sp]; HEAP a7_ = stack[--sp]; HEAP r_ = rc(rd, fn(c1(d1, a1_), c2(d2, a2_), c3(d3, a3_), c4(d4, a4_), c5(d5, a5_), c6(d6, a6_), c7(d7, a7_))); checkDeadline(); stack[inc_sp()] = r_; }
#define CCALL8(stub, fn, c1, d1, c2, d2, c3, d3, c4, d4, c5, d5, c6, d6, c7, d7, c8, d8, rc, rd) \
  void stub(void) { HEAP a1_ = stack[--sp]; HEAP a2_ = stack[--sp]; HEAP a3_ = stack[--sp]; HEAP a4_ = stack[--sp]; HEAP a5_ = stack[--sp]; HEAP a6_ = stack[--sp]; HEAP a7_ = stack[--sp]; HEAP a8_ = stack[--sp]; HEAP r_ = rc(rd, fn(c1(d1, a1_), c2(d2, a2_), c3(d3, a3_), c4(d4, a4_), c5(d5, a5_), c6(d6, a6_), c7(d7, a7_), c8(d8, a8_))); checkDeadline(); stack[inc_sp()] = r_; }

#define CCALL_TOO_MANY(...) _Static_assert(0, "a foreign call takes at most 8 arguments")
#define CCALL9 CCALL_TOO_MANY
#define CCALL10 CCALL_TOO_MANY
#define CCALL11 CCALL_TOO_MANY
#define CCALL12 CCALL_TOO_MANY
#define CCALL13 CCALL_TOO_MANY
#define CCALL14 CCALL_TOO_MANY
#define CCALL15 CCALL_TOO_MANY
#define CCALL16 CCALL_TOO_MANY

#ifdef __cplusplus
}
#endif

#endif
