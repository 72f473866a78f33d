/* Primitives of the CallPrim macros, in both layouts. Operands are on the
 * stack, the first on top; each replaces its operands by its result. */
#ifndef ORVO_PRIMS_H
#define ORVO_PRIMS_H

#include "engine.h"
#include "vecpath.h"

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
void primWordToFloat(void); /* the cell's bits without sign */
void primToChar(void);
void primShow(const char *type);
/* Strings, vectors and lists: a vector counts its elements from 1, a string
 * or a list from 0. */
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

/* The loops of vecmap, vecdef, vecmake and vecfoldr: vecpath.h. */

int32 intPow(int32 a, int32 b);
int32 intMin(int32 a, int32 b);
int32 intMax(int32 a, int32 b);
int32 wordMin(int32 a, int32 b);
int32 wordMax(int32 a, int32 b);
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
float32 floatMod(float32 a, float32 b);
float32 floatPow(float32 a, float32 b);
float32 floatMin(float32 a, float32 b);
float32 floatMax(float32 a, float32 b);
float32 floatAtan2(float32 a, float32 b);
double floatNeg(double a);

/* Inline forms of the commonest primitives for the macro files, one for
 * each layout: cell... in unboxed code (the value in the cell), node... in
 * boxed code (a simple node per value). An operator is named, not passed:
 * the call is direct. They work on the stack top of their caller, named sp
 * there (a local of engineRun in optimised code): the macros of the names
 * the macro files use pass it, and the ...At functions take it. */
ORVO_INLINE int32 nodeIntOf(HEAP c) { return ISPTR(c) ? c.hp[1].lv : 0; }
ORVO_INLINE float32 nodeFloatOf(HEAP c) { return ISPTR(c) ? c.hp[1].fv : 0; }

#define cellInt(depth) (stack[sp - (depth)].lv)
#define cellFloat(depth) (stack[sp - (depth)].fv)
#define nodeInt(depth) nodeIntOf(stack[sp - (depth)])
#define nodeFloat(depth) nodeFloatOf(stack[sp - (depth)])

/* Replaces n operands by a result: a cell, or a new node of the tag. */
ORVO_INLINE void cellResultAt(SP *top, uint32 n, HEAP r) {
  stack[*top - n] = r;
  *top -= n - 1;
}

ORVO_INLINE void nodeResultAt(SP *top, uint32 n, uint16 tag, HEAP value) {
  HEAP *node = simpleNode(tag, value);
  stack[*top - n].hp = node;
  *top -= n - 1;
}

#define cellResult(n, r) cellResultAt(&sp, (n), (r))
#define nodeResult(n, tag, value) nodeResultAt(&sp, (n), (tag), (value))

/* Operators at a size narrower than a cell (arith.h): a right shift or a
 * rotation that reads its operand at that size, and the wrap of the result
 * that the operator before made, in place: its cell, or the node it made. */
#define cellSized2(op, bits) cellResult(2, plainInt(op(cellInt(1), cellInt(2), (bits))))
#define nodeSized2(op, bits) nodeResult(2, TINT, plainInt(op(nodeInt(1), nodeInt(2), (bits))))
#define cellWrap(wrap, bits) (stack[sp - 1].lv = wrap(stack[sp - 1].lv, (bits)))
#define nodeWrap(wrap, bits) (stack[sp - 1].hp[1].lv = wrap(stack[sp - 1].hp[1].lv, (bits)))

#define inlineCellInt1(op) cellResult(1, plainInt(op(cellInt(1))))
#define inlineCellInt2(op) cellResult(2, plainInt(op(cellInt(1), cellInt(2))))
#define inlineCellFloat2(op) cellResult(2, plainFloat(op(cellFloat(1), cellFloat(2))))
#define inlineNodeInt1(op) nodeResult(1, TINT, plainInt(op(nodeInt(1))))
#define inlineNodeInt2(op) nodeResult(2, TINT, plainInt(op(nodeInt(1), nodeInt(2))))
#define inlineNodeFloat2(op) nodeResult(2, TFLOAT, plainFloat(op(nodeFloat(1), nodeFloat(2))))

/* The operators of the macro files with a library function for each
 * layout (op##Cells, op##Nodes), which unoptimised code calls. */
#define ORVO_INT1_OPS(X) X(intNeg) X(intNot)
#define ORVO_INT2_OPS(X)                                                                                   \
  X(intAdd) X(intSub) X(intMul) X(intPow) X(intMin) X(intMax) X(intDiv) X(intMod) X(wordDiv) X(wordMod) \
      X(wordMin) X(wordMax) X(intShl) X(intShr) X(intAshr) X(intRotl) X(intRotr) X(intXor) X(intAnd) X(intOr)
#define ORVO_FLOAT2_OPS(X) \
  X(floatAdd) X(floatSub) X(floatMul) X(floatPow) X(floatMin) X(floatMax) X(floatAtan2) X(floatDiv) X(floatMod)
#define ORVO_DECLARE_OP(op) \
  void op##Cells(void);     \
  void op##Nodes(void);
ORVO_INT1_OPS(ORVO_DECLARE_OP)
ORVO_INT2_OPS(ORVO_DECLARE_OP)
ORVO_FLOAT2_OPS(ORVO_DECLARE_OP)

#ifdef __OPTIMIZE__
#define cellInt1 inlineCellInt1
#define cellInt2 inlineCellInt2
#define cellFloat1(op) cellResult(1, plainFloat((float32)op(cellFloat(1))))
#define cellFloat2 inlineCellFloat2
#define nodeInt1 inlineNodeInt1
#define nodeInt2 inlineNodeInt2
#define nodeFloat1(op) nodeResult(1, TFLOAT, plainFloat((float32)op(nodeFloat(1))))
#define nodeFloat2 inlineNodeFloat2
#else
#define cellInt1(op) op##Cells()
#define cellInt2(op) op##Cells()
#define cellFloat1 primFloat1
#define cellFloat2(op) op##Cells()
#define nodeInt1(op) op##Nodes()
#define nodeInt2(op) op##Nodes()
#define nodeFloat1 primFloat1
#define nodeFloat2(op) op##Nodes()
#endif

ORVO_INLINE int32 cmpHolds(cmp_e op, int32 less, int32 equal, int32 greater) {
  switch (op) {
    case CMP_EQ: return equal;
    case CMP_NE: return !equal;
    case CMP_LT: return less;
    case CMP_LE: return less || equal;
    case CMP_GT: return greater;
    case CMP_GE: return greater || equal;
  }
  return 0;
}

ORVO_INLINE void cellCompareIntAt(SP *top, cmp_e op) {
  int32 a = stack[*top - 1].lv, b = stack[*top - 2].lv;
  cellResultAt(top, 2, plainInt(cmpHolds(op, a < b, a == b, a > b)));
}

/* Words compare their 32 bits without sign. */
ORVO_INLINE void cellCompareWordAt(SP *top, cmp_e op) {
  uint32 a = (uint32)stack[*top - 1].lv, b = (uint32)stack[*top - 2].lv;
  cellResultAt(top, 2, plainInt(cmpHolds(op, a < b, a == b, a > b)));
}

ORVO_INLINE void cellCompareFloatAt(SP *top, cmp_e op) {
  float32 a = stack[*top - 1].fv, b = stack[*top - 2].fv;
  cellResultAt(top, 2, plainInt(cmpHolds(op, a < b, a == b, a > b)));
}

/* The generic comparison of boxed nodes, on the caller's stack top. */
ORVO_INLINE void compareBoxedAt(SP *top, cmp_e op) {
  sp = *top;
  primCompareBoxed(op);
  *top = sp;
}

/* Simple nodes of one tag compare by their values (a node equals itself);
 * any other pair takes the generic comparison. */
ORVO_INLINE void nodeCompareAt(SP *top, cmp_e op) {
  HEAP x = stack[*top - 1], y = stack[*top - 2];
  HEAP *a = x.hp, *b = y.hp;
  int32 r;
  if (!ISPTR(x) || !ISPTR(y) || a->tag != b->tag) {
    compareBoxedAt(top, op);
    return;
  }
  switch (a->tag) {
    case TINT:
    case TCHAR:
    case TBOOL:
      r = cmpHolds(op, a[1].lv < b[1].lv, a[1].lv == b[1].lv, a[1].lv > b[1].lv);
      break;
    case TFLOAT:
      r = cmpHolds(op, a[1].fv < b[1].fv, a == b || a[1].fv == b[1].fv, b[1].fv < a[1].fv);
      break;
    default:
      compareBoxedAt(top, op);
      return;
  }
  nodeResultAt(top, 2, TBOOL, plainInt(r));
}

/* Two words compare their 32 bits without sign; any other pair as
 * nodeCompare takes it. */
ORVO_INLINE void nodeCompareWordAt(SP *top, cmp_e op) {
  HEAP x = stack[*top - 1], y = stack[*top - 2];
  HEAP *a = x.hp, *b = y.hp;
  if (!ISPTR(x) || !ISPTR(y) || a->tag != TINT || b->tag != TINT) {
    nodeCompareAt(top, op);
    return;
  }
  uint32 u = (uint32)a[1].lv, v = (uint32)b[1].lv;
  nodeResultAt(top, 2, TBOOL, plainInt(cmpHolds(op, u < v, u == v, u > v)));
}

#define cellCompareInt(op) cellCompareIntAt(&sp, (op))
#define cellCompareWord(op) cellCompareWordAt(&sp, (op))
#define cellCompareFloat(op) cellCompareFloatAt(&sp, (op))
#define nodeCompare(op) nodeCompareAt(&sp, (op))
#define nodeCompareWord(op) nodeCompareWordAt(&sp, (op))

ORVO_INLINE int32 topInt(const SP *top, uint32 depth) { return stack[*top - depth].lv; }
ORVO_INLINE int32 topNodeInt(const SP *top, uint32 depth) { return nodeIntOf(stack[*top - depth]); }

ORVO_INLINE void cellNotAt(SP *top) { cellResultAt(top, 1, plainInt(!topInt(top, 1))); }
ORVO_INLINE void cellAndAt(SP *top) { cellResultAt(top, 2, plainInt(topInt(top, 1) && topInt(top, 2))); }
ORVO_INLINE void cellOrAt(SP *top) { cellResultAt(top, 2, plainInt(topInt(top, 1) || topInt(top, 2))); }
ORVO_INLINE void nodeNotAt(SP *top) { nodeResultAt(top, 1, TBOOL, plainInt(!topNodeInt(top, 1))); }
ORVO_INLINE void nodeAndAt(SP *top) { nodeResultAt(top, 2, TBOOL, plainInt(topNodeInt(top, 1) && topNodeInt(top, 2))); }
ORVO_INLINE void nodeOrAt(SP *top) { nodeResultAt(top, 2, TBOOL, plainInt(topNodeInt(top, 1) || topNodeInt(top, 2))); }

#define cellNot() cellNotAt(&sp)
#define cellAnd() cellAndAt(&sp)
#define cellOr() cellOrAt(&sp)
#define nodeNot() nodeNotAt(&sp)
#define nodeAnd() nodeAndAt(&sp)
#define nodeOr() nodeOrAt(&sp)

#ifdef __cplusplus
}
#endif

#endif
