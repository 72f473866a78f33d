/* Vectors: indexing, update and the combinators' loops. A vector's indices
 * run from 1 to its size, so the element at index i is at position i - 1.
 * A combinator keeps its state on the stack above its operands: the result
 * being built (or the fold's value) and the position. Each round pushes the
 * closure's arguments (the first on top); the generated code calls the
 * closure and hands its result to vecStore. */
#include "prims.h"

static uint32 count(HEAP v) { return (uint32)(unboxedMode ? v.hp[0].lv : v.hp[1].lv); }
static HEAP *elements(HEAP v) { return v.hp + (unboxedMode ? 1 : 2); }

static HEAP intCell(int32 i) {
  HEAP c;
  c.hp = NULL;
  c.lv = i;
  if (!unboxedMode) c.hp = mkInt(i);
  return c;
}

/* Operands: map (vector, closure), def (count, closure), make (count,
 * closure, value), foldr (vector, value, closure). */
static uint32 operands(vecop_e op) { return op == VEC_MAP || op == VEC_DEF ? 2 : 3; }
static SP closureAt(vecop_e op, SP base) { return op == VEC_FOLDR ? base - 5 : base - 4; }

static int32 intOf(HEAP c) { return unboxedMode ? c.lv : c.hp[1].lv; }

void vecBegin(vecop_e op) {
  HEAP first = stack[sp - 1];
  HEAP acc, i;
  acc.hp = NULL;
  i.hp = NULL;
  if (op == VEC_FOLDR) {
    acc = stack[sp - 2];
    i.lv = (int32)count(first);
  } else {
    int32 n = op == VEC_MAP ? (int32)count(first) : intOf(first);
    if (n < 0) throwException(IndexOutOfBounds);
    acc.hp = mkVec((uint32)n);
    i.lv = 0;
  }
  stack[inc_sp()] = acc;
  stack[inc_sp()] = i;
}

uint32 vecNext(vecop_e op, SP *closure) {
  SP base = sp;
  HEAP first = stack[base - 3], acc = stack[base - 2];
  int32 i = stack[base - 1].lv;
  *closure = closureAt(op, base);
  switch (op) {
    case VEC_MAP:
      if ((uint32)i >= count(first)) return 0;
      stack[inc_sp()] = elements(first)[i];
      return 1;
    case VEC_DEF:
      if ((uint32)i >= count(acc)) return 0;
      stack[inc_sp()] = intCell(i + 1);
      return 1;
    case VEC_MAKE:
      if ((uint32)i >= count(acc)) return 0;
      stack[inc_sp()] = stack[base - 5];
      stack[inc_sp()] = intCell(i + 1);
      return 2;
    case VEC_FOLDR:
      if (i <= 0) return 0;
      stack[inc_sp()] = acc;
      stack[inc_sp()] = elements(first)[i - 1];
      return 2;
  }
  return 0;
}

void vecStore(vecop_e op) {
  HEAP result = stack[sp - 1];
  sp -= callSlide() + 1;
  SP base = sp;
  if (op == VEC_FOLDR) {
    stack[base - 2] = result;
    stack[base - 1].lv--;
  } else {
    elements(stack[base - 2])[stack[base - 1].lv] = result;
    stack[base - 1].lv++;
  }
}

void vecEnd(vecop_e op) {
  HEAP result = stack[sp - 2];
  sp -= 2 + operands(op);
  stack[inc_sp()] = result;
}

/* The position of the index operand (the second) in the vector on top; an
 * index outside 1 .. size raises OutOfBounds. */
static uint32 position(HEAP v) {
  int32 i = intOf(stack[sp - 2]);
  if (i < 1 || (uint32)i > count(v)) throwException(IndexOutOfBounds);
  return (uint32)i - 1;
}

void primVectorIndex(void) {
  HEAP v = stack[sp - 1];
  HEAP e = elements(v)[position(v)];
  sp -= 2;
  stack[inc_sp()] = e;
}

void primVectorUpdate(void) {
  HEAP v = stack[sp - 1];
  uint32 i = position(v), n = count(v);
  HEAP copy;
  copy.hp = mkVec(n);
  for (uint32 k = 0; k < n; k++) elements(copy)[k] = elements(v)[k];
  elements(copy)[i] = stack[sp - 3];
  sp -= 3;
  stack[inc_sp()] = copy;
}
