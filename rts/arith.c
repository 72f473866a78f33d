/* Integer arithmetic of 32-bit cells: wrapping, with defined results for
 * every input. */
#include "am.h"

int32 intAdd(int32 a, int32 b) { return (int32)((uint32)a + (uint32)b); }
int32 intSub(int32 a, int32 b) { return (int32)((uint32)a - (uint32)b); }
int32 intMul(int32 a, int32 b) { return (int32)((uint32)a * (uint32)b); }
int32 intNeg(int32 a) { return (int32)(0u - (uint32)a); }

int32 intDiv(int32 a, int32 b) {
  if (b == 0) throwException(DivisionByZero);
  if (b == -1) return intNeg(a);
  return a / b;
}

int32 intMod(int32 a, int32 b) {
  if (b == 0) throwException(DivisionByZero);
  if (b == -1) return 0;
  return a % b;
}

int32 intShl(int32 a, int32 n) { return (int32)((uint32)a << (n & 31)); }
int32 intShr(int32 a, int32 n) { return (int32)((uint32)a >> (n & 31)); }

int32 intAshr(int32 a, int32 n) {
  uint32 s = (uint32)n & 31;
  uint32 u = (uint32)a >> s;
  if (a < 0 && s) u |= ~(UINT32_MAX >> s);
  return (int32)u;
}

int32 intRotl(int32 a, int32 n) {
  uint32 s = (uint32)n & 31, u = (uint32)a;
  return s ? (int32)((u << s) | (u >> (32 - s))) : a;
}

int32 intRotr(int32 a, int32 n) { return intRotl(a, 32 - (n & 31)); }

int32 floatToInt(float32 f) {
  if (f != f) return 0;
  if (f >= 2147483648.0f) return INT32_MAX;
  if (f < -2147483648.0f) return INT32_MIN;
  return (int32)f;
}
