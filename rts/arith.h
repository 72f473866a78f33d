/* Integer arithmetic of 32-bit cells: wrapping, with defined results for
 * every input. Inline, so that a primitive's operator is no call. */
#ifndef ORVO_ARITH_H
#define ORVO_ARITH_H

#include "fastpath.h"

#ifdef __cplusplus
extern "C" {
#endif

ORVO_INLINE int32 intAdd(int32 a, int32 b) { return (int32)((uint32)a + (uint32)b); }
ORVO_INLINE int32 intSub(int32 a, int32 b) { return (int32)((uint32)a - (uint32)b); }
ORVO_INLINE int32 intMul(int32 a, int32 b) { return (int32)((uint32)a * (uint32)b); }
ORVO_INLINE int32 intNeg(int32 a) { return (int32)(0u - (uint32)a); }

/* A divisor that is a power of two: a shift and a mask (~a >> k is the
 * shift of a negative a rounding downwards). */
ORVO_INLINE int32 powerOfTwo(int32 b) { return b > 0 && (b & (b - 1)) == 0; }

/* Integer division rounds towards negative infinity; the remainder is
 * a - b * (a div b), zero or of the sign of b. The quotient of INT32_MIN
 * by -1 wraps as the other operators do. */
ORVO_INLINE int32 intDiv(int32 a, int32 b) {
  if (powerOfTwo(b)) {
    int k = __builtin_ctz((uint32)b);
    return a < 0 ? ~(~a >> k) : a >> k;
  }
  if (b == 0) throwException(DivisionByZero);
  if (b == -1) return intNeg(a);
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

ORVO_INLINE int32 intMod(int32 a, int32 b) {
  if (powerOfTwo(b)) return (int32)((uint32)a & (uint32)(b - 1));
  if (b == 0) throwException(DivisionByZero);
  if (b == -1) return 0;
  int32 r = a % b;
  return r != 0 && (r < 0) != (b < 0) ? r + b : r;
}

/* The unsigned forms, for words: the cell's 32 bits as a number. */
ORVO_INLINE int32 wordDiv(int32 a, int32 b) {
  if (b == 0) throwException(DivisionByZero);
  return (int32)((uint32)a / (uint32)b);
}

ORVO_INLINE int32 wordMod(int32 a, int32 b) {
  if (b == 0) throwException(DivisionByZero);
  return (int32)((uint32)a % (uint32)b);
}

ORVO_INLINE int32 intShl(int32 a, int32 n) { return (int32)((uint32)a << (n & 31)); }
ORVO_INLINE int32 intShr(int32 a, int32 n) { return (int32)((uint32)a >> (n & 31)); }

ORVO_INLINE int32 intAshr(int32 a, int32 n) {
  uint32 s = (uint32)n & 31;
  uint32 u = (uint32)a >> s;
  if (a < 0 && s) u |= ~(UINT32_MAX >> s);
  return (int32)u;
}

ORVO_INLINE int32 intRotl(int32 a, int32 n) {
  uint32 s = (uint32)n & 31, u = (uint32)a;
  return s ? (int32)((u << s) | (u >> (32 - s))) : a;
}

ORVO_INLINE int32 intRotr(int32 a, int32 n) { return intRotl(a, 32 - (n & 31)); }

/* Values of the sizes narrower than a cell, 1 to 31 bits: an int keeps its
 * two's complement value, a nat or a word its bits without sign. */
ORVO_INLINE uint32 sizeMask(uint32 bits) { return (1u << bits) - 1; }
ORVO_INLINE int32 wrapSigned(int32 a, uint32 bits) {
  uint32 sign = 1u << (bits - 1);
  return (int32)((((uint32)a & sizeMask(bits)) ^ sign) - sign);
}
ORVO_INLINE int32 wrapUnsigned(int32 a, uint32 bits) { return (int32)((uint32)a & sizeMask(bits)); }

/* The right shifts and rotations at such a size read the operand's bits at
 * that size; what they give is wrapped to the value's kind after them. */
ORVO_INLINE int32 sizedShr(int32 a, int32 n, uint32 bits) { return intShr(wrapUnsigned(a, bits), n); }
ORVO_INLINE int32 sizedAshr(int32 a, int32 n, uint32 bits) { return intAshr(wrapSigned(a, bits), n); }
ORVO_INLINE int32 sizedRotl(int32 a, int32 n, uint32 bits) {
  uint32 s = (uint32)n % bits, u = (uint32)wrapUnsigned(a, bits);
  return s ? (int32)(((u << s) | (u >> (bits - s))) & sizeMask(bits)) : (int32)u;
}
ORVO_INLINE int32 sizedRotr(int32 a, int32 n, uint32 bits) {
  return sizedRotl(a, (int32)(bits - (uint32)n % bits), bits);
}

ORVO_INLINE int32 floatToInt(float32 f) {
  if (f != f) return 0;
  if (f >= 2147483648.0f) return INT32_MAX;
  if (f < -2147483648.0f) return INT32_MIN;
  return (int32)f;
}

#ifdef __cplusplus
}
#endif

#endif
