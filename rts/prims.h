/* Primitives of the CallPrim macros, in both layouts. Operands are on the
 * stack, the first on top; each replaces its operands by its result. */
#ifndef ORVO_PRIMS_H
#define ORVO_PRIMS_H

#include "am.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum { CMP_EQ, CMP_NE, CMP_LT, CMP_LE, CMP_GT, CMP_GE } cmp_e;

void primInt1(int32 (*op)(int32));
void primInt2(int32 (*op)(int32, int32));
void primFloat1(double (*op)(double));
void primFloat2(float32 (*op)(float32, float32));
/* Comparisons: of integers (and characters, booleans, words), of floats,
 * of boxed nodes by their tags, and of a comparison function's result. */
void primCompareInt(cmp_e op);
void primCompareFloat(cmp_e op);
void primCompareBoxed(cmp_e op);
void primCompareResult(cmp_e op, res_e (*cmp)(HEAP, HEAP, boolean));
void primNot(void);
/* bittest: whether bit n (the second operand) of the first is set. */
void primBitTest(void);
void primAnd(void);
void primOr(void);
/* Conversions. */
void primToInt(void);
void primFloatToInt(void);
/* toInt of a union value: its constant's tag, a tagged wrap's tag, 0 for
 * the one wrap of a union; unboxed by the cell, boxed by the program's
 * table of user constructors (count entries). */
void primUnionToInt(int32 single);
void primConOrder(const int32 *order, uint32 count);
void primIntToFloat(void);
void primToChar(void);
void primShow(const char *type);
/* Strings, vectors and lists. */
void primStringLength(void);
void primVectorLength(void);
void primListLength(void);
void primStringAppend(void);
void primVectorIndex(void);
void primStringIndex(void);
void primListIndex(void);
void primListAppend(void);
void primVectorAppend(void);
void primVectorToList(void);
void primStringToList(void);
void primListToVector(void);
void primStringToVector(void);

void primVectorUpdate(void);

/* The loops of vecmap, vecdef, vecmake and vecfoldr: vecBegin; while
 * vecNext gives an argument count, call the closure at *closure with them
 * and pass its result to vecStore; vecEnd leaves the result. */
typedef enum { VEC_MAP, VEC_DEF, VEC_MAKE, VEC_FOLDR } vecop_e;
void vecBegin(vecop_e op);
uint32 vecNext(vecop_e op, SP *closure);
void vecStore(vecop_e op);
void vecEnd(vecop_e op);

int32 intPow(int32 a, int32 b);
int32 intMin(int32 a, int32 b);
int32 intMax(int32 a, int32 b);
int32 intAnd(int32 a, int32 b);
int32 intOr(int32 a, int32 b);
int32 intXor(int32 a, int32 b);
int32 intNot(int32 a);
int32 intBitTest(int32 a, int32 n);
int32 intBitSet(int32 a, int32 n);
int32 intBitClear(int32 a, int32 n);
float32 floatAdd(float32 a, float32 b);
float32 floatSub(float32 a, float32 b);
float32 floatMul(float32 a, float32 b);
float32 floatDiv(float32 a, float32 b);
float32 floatPow(float32 a, float32 b);
float32 floatMin(float32 a, float32 b);
float32 floatMax(float32 a, float32 b);
float32 floatAtan2(float32 a, float32 b);
double floatNeg(double a);

#ifdef __cplusplus
}
#endif

#endif
