/*
 * Runs primitive operations on the shared stack, choosing the layout at run time from unboxedMode:
 * a raw value in the cell, or a pointer to a tagged node. Operands are read by their depth below
 * sp, where 1 is the top and the first operand, and are popped only once the result is ready.
 * Simple results pass through intResult or floatResult into result, which boxes them if needed;
 * lists, vectors and strings are built on the heap and then take the operands' place. The plain
 * arithmetic helpers know nothing of the stack.
 */
#include <math.h>
#include <string.h>
#include "prims.h"

/* The library's own copies of the inline fast paths (for unoptimised code). */
int32 nodeIntOf(HEAP c);
float32 nodeFloatOf(HEAP c);
void cellResultAt(SP *top, uint32 n, HEAP r);
void nodeResultAt(SP *top, uint32 n, uint16 tag, HEAP value);
int32 cmpHolds(cmp_e op, int32 less, int32 equal, int32 greater);
void cellCompareIntAt(SP *top, cmp_e op);
void cellCompareWordAt(SP *top, cmp_e op);
void cellCompareFloatAt(SP *top, cmp_e op);
void compareBoxedAt(SP *top, cmp_e op);
void nodeCompareAt(SP *top, cmp_e op);
void nodeCompareWordAt(SP *top, cmp_e op);
int32 topInt(const SP *top, uint32 depth);
int32 topNodeInt(const SP *top, uint32 depth);
void cellNotAt(SP *top);
void cellAndAt(SP *top);
void cellOrAt(SP *top);
void nodeNotAt(SP *top);
void nodeAndAt(SP *top);
void nodeOrAt(SP *top);

/* In boxed mode a cell that is no pointer reads as 0 instead of being followed. */
static int32 intAt(uint32 depth) {
  HEAP c = stack[sp - depth];
  return unboxedMode ? c.lv : (ISPTR(c) ? c.hp[1].lv : 0);
}

static float32 floatAt(uint32 depth) {
  HEAP c = stack[sp - depth];
  return unboxedMode ? c.fv : (ISPTR(c) ? c.hp[1].fv : 0);
}

/* Replaces n operands by a simple result. */
static void result(uint32 n, uint16 tag, HEAP value) {
  HEAP r = value;
  if (!unboxedMode) {
    HEAP *node = heapAlloc(2);
    node[0].tag = tag;
    node[1] = value;
    r.hp = node;
  }
  /* The node is complete before sp moves, so the operands keep their slots during the allocation. */
  sp -= n;
  stack[inc_sp()] = r;
}

static void intResult(uint32 n, uint16 tag, int32 v) {
  HEAP c;
  /* Clears the whole cell first, since the integer written next covers only part of it. */
  c.hp = NULL;
  c.lv = v;
  result(n, tag, c);
}

static void floatResult(uint32 n, float32 v) {
  HEAP c;
  c.hp = NULL;
  c.fv = v;
  result(n, TFLOAT, c);
}

/* The inline... macros are named here on purpose: without __OPTIMIZE__, cellInt2(op) expands to a
   call of op##Cells, so intAddCells defined through it would call itself. */
#define DEFINE_OP(kind, op)                 \
  void op##Cells(void) { inlineCell##kind(op); } \
  void op##Nodes(void) { inlineNode##kind(op); }
#define DEFINE_INT1(op) DEFINE_OP(Int1, op)
#define DEFINE_INT2(op) DEFINE_OP(Int2, op)
#define DEFINE_FLOAT2(op) DEFINE_OP(Float2, op)
ORVO_INT1_OPS(DEFINE_INT1)
ORVO_INT2_OPS(DEFINE_INT2)
ORVO_FLOAT2_OPS(DEFINE_FLOAT2)

void primInt1(int32 (*op)(int32)) { intResult(1, TINT, op(intAt(1))); }
void primInt2(int32 (*op)(int32, int32)) { intResult(2, TINT, op(intAt(1), intAt(2))); }
void primFloat1(double (*op)(double)) { floatResult(1, (float32)op(floatAt(1))); }
void primFloat2(float32 (*op)(float32, float32)) { floatResult(2, op(floatAt(1), floatAt(2))); }

void primCompareInt(cmp_e op) {
  int32 a = intAt(1), b = intAt(2);
  intResult(2, TBOOL, cmpHolds(op, a < b, a == b, a > b));
}

void primCompareFloat(cmp_e op) {
  float32 a = floatAt(1), b = floatAt(2);
  /* With a NaN operand all three flags are 0, so only CMP_NE holds. */
  intResult(2, TBOOL, cmpHolds(op, a < b, a == b, a > b));
}

/* Greater is found as less with the operands swapped; all three tests run whatever op is. */
void primCompareBoxed(cmp_e op) {
  HEAP *a = stack[sp - 1].hp, *b = stack[sp - 2].hp;
  intResult(2, TBOOL,
            cmpHolds(op, cmpPrim(a, b, FALSE, TRUE), cmpPrim(a, b, TRUE, FALSE), cmpPrim(b, a, FALSE, TRUE)));
}

/* Calls cmp once when the operands are equal and twice otherwise; greater is whatever is neither
   equal nor less. */
void primCompareResult(cmp_e op, res_e (*cmp)(HEAP, HEAP, boolean)) {
  HEAP a = stack[sp - 1], b = stack[sp - 2];
  boolean equal = cmp(a, b, FALSE) == RES_EQ;
  boolean less = !equal && cmp(a, b, TRUE) == RES_LESS;
  intResult(2, TBOOL, cmpHolds(op, less, equal, !equal && !less));
}

void primNot(void) { intResult(1, TBOOL, !intAt(1)); }
void primBitTest(void) { intResult(2, TBOOL, intBitTest(intAt(1), intAt(2))); }
void primAnd(void) { intResult(2, TBOOL, intAt(1) && intAt(2)); }
void primOr(void) { intResult(2, TBOOL, intAt(1) || intAt(2)); }

void primToInt(void) { intResult(1, TINT, intAt(1)); }
void primFloatToInt(void) { intResult(1, TINT, floatToInt(floatAt(1))); }
/* A union value's number as comparisons order it: a constant's or a wrapped
   value's tag; the one wrap of a union that also has constants is 0. */
void primUnionToInt(int32 single) { intResult(1, TINT, ordFor(stack[sp - 1], single)); }
/* For boxed constructor nodes only, as the tag is read through the pointer. A user constructor
   beyond the table gives 0. */
void primConOrder(const int32 *order, uint32 count) {
  uint32 n = (uint32)(stack[sp - 1].hp[0].tag - TCON);
  int32 v;
  if (n >= USER_CONSTRUCTORS_OFFSET)
    v = n - USER_CONSTRUCTORS_OFFSET < count ? order[n - USER_CONSTRUCTORS_OFFSET] : 0;
  else if (n >= BUILTIN_EXCEPTIONS_OFFSET)
    v = (int32)n - 7; /* the exception's tag */
  else
    v = n == 0; /* the empty list is the constant 1, a cons the list's one wrap */
  intResult(1, TINT, v);
}
void primIntToFloat(void) { floatResult(1, (float32)intAt(1)); }
void primWordToFloat(void) { floatResult(1, (float32)(uint32)intAt(1)); }
/* Keeps the low 8 bits with their sign, so 200 becomes -56; characters read from strings are
   sign-extended the same way. */
void primToChar(void) { intResult(1, TCHAR, (int32)(signed char)intAt(1)); }

void primShow(const char *type) { stack[sp - 1] = showValue(type, stack[sp - 1]); }

/* A string value's length cell and bytes. */
static HEAP *stringNode(HEAP v) { return unboxedMode ? v.hp : v.hp + 1; }

void primStringLength(void) { intResult(1, TINT, stringNode(stack[sp - 1])[0].lv); }

void primVectorLength(void) {
  HEAP v = stack[sp - 1];
  intResult(1, TINT, unboxedMode ? v.hp[0].lv : v.hp[1].lv);
}

/* Opens an empty string and extends it with the very next allocation, so nothing else may be
   allocated between the two calls. The byte count is rounded up to whole 8-byte cells: 5 + 6 bytes
   need (11 + 7) / 8 = 2. */
void primStringAppend(void) {
  HEAP *a = stringNode(stack[sp - 1]), *b = stringNode(stack[sp - 2]);
  uint32 na = (uint32)a[0].lv, nb = (uint32)b[0].lv;
  HEAP *s = mkStr("", 0);
  heapAlloc((na + nb + 7) / 8);
  s[unboxedMode ? 0 : 1].lv = (int32)(na + nb);
  char *bytes = (char *)(s + (unboxedMode ? 1 : 2));
  memcpy(bytes, a + 1, na);
  memcpy(bytes + na, b + 1, nb);
  sp -= 2;
  stack[inc_sp()].hp = s;
}

/* The index operand of a string or a list, which count from 0. */
static uint32 indexOf(uint32 count) {
  /* Reads the second operand from the stack, so it must run before the operands are popped. A
     count of 0 rejects any index. */
  int32 i = intAt(2);
  if (i < 0 || (uint32)i >= count) throwException(IndexOutOfBounds);
  return (uint32)i;
}

void primStringIndex(void) {
  HEAP *s = stringNode(stack[sp - 1]);
  intResult(2, TCHAR, ((const signed char *)(s + 1))[indexOf((uint32)s[0].lv)]);
}

/* Squares and multiplies in unsigned arithmetic, so overflow wraps modulo 2^32. For 3 to the 5th,
   r becomes 3, base goes 9, 81, and the last set bit gives 3 * 81 = 243. An exponent of 0 gives 1. */
int32 intPow(int32 a, int32 b) {
  uint32 r = 1, base = (uint32)a;
  /* A negative power is the reciprocal cut to an integer: 1 and -1 survive, the rest, 0 included,
     give 0. An odd negative b leaves -1 from b % 2, which still counts as true. */
  if (b < 0) return a == 1 ? 1 : a == -1 ? (b % 2 ? -1 : 1) : 0;
  for (; b; b >>= 1, base *= base)
    if (b & 1) r *= base;
  return (int32)r;
}

int32 intMin(int32 a, int32 b) { return a < b ? a : b; }
int32 intMax(int32 a, int32 b) { return a > b ? a : b; }
/* Compares the bits without sign: -1 is the largest word, so wordMin(-1, 1) is 1. */
int32 wordMin(int32 a, int32 b) { return (uint32)a < (uint32)b ? a : b; }
int32 wordMax(int32 a, int32 b) { return (uint32)a > (uint32)b ? a : b; }
int32 intAnd(int32 a, int32 b) { return a & b; }
int32 intOr(int32 a, int32 b) { return a | b; }
int32 intXor(int32 a, int32 b) { return a ^ b; }
int32 intNot(int32 a) { return ~a; }
/* The mask keeps the shift within 0 to 31, outside which C leaves it undefined; n = 33 tests bit
   1. */
int32 intBitTest(int32 a, int32 n) { return ((uint32)a >> (n & 31)) & 1; }
int32 intBitSet(int32 a, int32 n) { return (int32)((uint32)a | (1u << (n & 31))); }
int32 intBitClear(int32 a, int32 n) { return (int32)((uint32)a & ~(1u << (n & 31))); }
float32 floatAdd(float32 a, float32 b) { return a + b; }
float32 floatSub(float32 a, float32 b) { return a - b; }
float32 floatMul(float32 a, float32 b) { return a * b; }
float32 floatDiv(float32 a, float32 b) { return a / b; }
/* The remainder has the sign of a, as the integer one has. */
float32 floatMod(float32 a, float32 b) { return fmodf(a, b); }
float32 floatPow(float32 a, float32 b) { return powf(a, b); }
/* A NaN in either operand makes the comparison false, so b is returned. */
float32 floatMin(float32 a, float32 b) { return a < b ? a : b; }
float32 floatMax(float32 a, float32 b) { return a > b ? a : b; }
float32 floatAtan2(float32 a, float32 b) { return atan2f(a, b); }
double floatNeg(double a) { return -a; }

/* Lists: boxed the constructors 1 (":", head and tail) and 0 ("[]");
 * unboxed an untagged pair and the constant 1. */
static HEAP nil(void) {
  HEAP v;
  v.hp = NULL;
  if (unboxedMode)
    v.lv = 1;
  else
    v.hp = mkCon(0, 0);
  return v;
}

/* Unboxed, only a cons is a pointer; boxed, the empty list is a node too, so the tag must decide. */
static boolean isCons(HEAP v) { return ISPTR(v) && (unboxedMode || v.hp->tag == TCON + 1); }
static HEAP *consFields(HEAP v) { return v.hp + (unboxedMode ? 0 : 2); }

/* Head and tail must be finished values: no other node may be started between opening this one and
   filling its two fields. */
static HEAP cons(HEAP head, HEAP tail) {
  HEAP v;
  v.hp = unboxedMode ? mkTup(2) : mkCon(1, 2);
  setHeap(head);
  setHeap(tail);
  return v;
}

static uint32 listLength(HEAP v) {
  uint32 n = 0;
  for (; isCons(v); v = consFields(v)[1]) n++;
  return n;
}

/* A list of n values from the last to the first, by element(i). */
static HEAP listOf(uint32 n, HEAP (*element)(HEAP, uint32), HEAP from) {
  /* Working backwards means each tail exists before the cons that points to it; n = 0 returns just
     the empty list. */
  HEAP l = nil();
  while (n > 0) {
    n--;
    l = cons(element(from, n), l);
  }
  return l;
}

/* Here i counts from 0, past the length cell and, when boxed, the tag cell before it. */
static HEAP vectorElement(HEAP v, uint32 i) { return v.hp[(unboxedMode ? 1 : 2) + i]; }

static HEAP charElement(HEAP s, uint32 i) {
  HEAP c;
  c.hp = NULL;
  c.lv = ((const signed char *)(stringNode(s) + 1))[i];
  if (!unboxedMode) c.hp = mkChar(c.lv);
  return c;
}

/* Unlike result, adds no node: v must already be in the current layout. */
static void replace(uint32 n, HEAP v) {
  sp -= n;
  stack[inc_sp()] = v;
}

void primListLength(void) { intResult(1, TINT, (int32)listLength(stack[sp - 1])); }

void primVectorToList(void) {
  HEAP v = stack[sp - 1];
  replace(1, listOf((uint32)(unboxedMode ? v.hp[0].lv : v.hp[1].lv), vectorElement, v));
}

void primStringToList(void) {
  HEAP s = stack[sp - 1];
  replace(1, listOf((uint32)stringNode(s)[0].lv, charElement, s));
}

/* Walks the list twice, because mkVec needs the length before the elements can be stored. */
static HEAP vectorOfList(HEAP l) {
  HEAP v;
  v.hp = mkVec(listLength(l));
  for (; isCons(l); l = consFields(l)[1]) setHeap(consFields(l)[0]);
  return v;
}

void primListToVector(void) { replace(1, vectorOfList(stack[sp - 1])); }

void primStringToVector(void) {
  primStringToList();
  primListToVector();
}

/* A list can't be walked backwards, so the heads of a are first saved in scratch heap cells. For
   [1,2] and [3], 2 is put before b, then 1. */
void primListAppend(void) {
  HEAP a = stack[sp - 1], b = stack[sp - 2];
  uint32 n = listLength(a);
  HEAP *heads = heapAlloc(n ? n : 1);
  uint32 i = 0;
  for (HEAP l = a; isCons(l); l = consFields(l)[1]) heads[i++] = consFields(l)[0];
  /* The second list is shared as the tail, not copied; an empty a yields b itself. */
  HEAP r = b;
  while (i > 0) r = cons(heads[--i], r);
  replace(2, r);
}

void primVectorAppend(void) {
  HEAP a = stack[sp - 1], b = stack[sp - 2];
  uint32 na = (uint32)(unboxedMode ? a.hp[0].lv : a.hp[1].lv);
  uint32 nb = (uint32)(unboxedMode ? b.hp[0].lv : b.hp[1].lv);
  HEAP v;
  v.hp = mkVec(na + nb);
  for (uint32 i = 0; i < na; i++) setHeap(vectorElement(a, i));
  for (uint32 i = 0; i < nb; i++) setHeap(vectorElement(b, i));
  replace(2, v);
}

void primListIndex(void) {
  HEAP l = stack[sp - 1];
  /* The range check bounds the walk below, so it never steps past the last cons. */
  uint32 i = indexOf(listLength(l));
  for (; i > 0; i--) l = consFields(l)[1];
  replace(2, consFields(l)[0]);
}
