/* Integer arithmetic of 32-bit cells, inline in arith.h. */
#include "engine.h"

/* The library's own copies of the inline fast paths (for unoptimised code). */
int32 intAdd(int32 a, int32 b);
int32 intSub(int32 a, int32 b);
int32 intMul(int32 a, int32 b);
int32 intNeg(int32 a);
int32 powerOfTwo(int32 b);
int32 intDiv(int32 a, int32 b);
int32 intMod(int32 a, int32 b);
int32 wordDiv(int32 a, int32 b);
int32 wordMod(int32 a, int32 b);
int32 intShl(int32 a, int32 n);
int32 intShr(int32 a, int32 n);
int32 intAshr(int32 a, int32 n);
int32 intRotl(int32 a, int32 n);
int32 intRotr(int32 a, int32 n);
uint32 sizeMask(uint32 bits);
int32 wrapSigned(int32 a, uint32 bits);
int32 wrapUnsigned(int32 a, uint32 bits);
int32 sizedShr(int32 a, int32 n, uint32 bits);
int32 sizedAshr(int32 a, int32 n, uint32 bits);
int32 sizedRotl(int32 a, int32 n, uint32 bits);
int32 sizedRotr(int32 a, int32 n, uint32 bits);
int32 floatToInt(float32 f);
