/* The loops of vecmap, vecdef, vecmake and vecfoldr, inline definitions
 * (ORVO_INLINE) with the library's own copies in vec.c: vecBegin; while
 * vecNext gives an argument count, call the closure at *closure with them
 * and pass its result to vecStore; vecEnd leaves the result. A vector's
 * indices run from 1 to its size, so the element at index i is at position
 * i - 1. A combinator keeps its state on the stack above its operands: the
 * result being built (or the fold's value) and the position. Each round
 * pushes the closure's arguments (the first on top). */
#ifndef ORVO_VECPATH_H
#define ORVO_VECPATH_H

#include "callpath.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum { VEC_MAP, VEC_DEF, VEC_MAKE, VEC_FOLDR } vecop_e;

/* A vector's count and its elements, in the layout of the run. */
ORVO_INLINE uint32 vecCount(HEAP v) { return (uint32)(unboxedMode ? v.hp[0].lv : v.hp[1].lv); }
ORVO_INLINE HEAP *vecElements(HEAP v) { return v.hp + (unboxedMode ? 1 : 2); }

/* An integer as a value of the run's layout, and back. */
ORVO_INLINE HEAP vecIntCell(int32 i) {
  HEAP c;
  c.hp = NULL;
  c.lv = i;
  if (!unboxedMode) c.hp = mkInt(i);
  return c;
}

ORVO_INLINE int32 vecIntOf(HEAP c) { return unboxedMode ? c.lv : c.hp[1].lv; }

/* Operands: map (vector, closure), def (count, closure), make (count,
 * closure, value), foldr (vector, value, closure). */
ORVO_INLINE uint32 vecOperands(vecop_e op) { return op == VEC_MAP || op == VEC_DEF ? 2 : 3; }

ORVO_INLINE void vecBegin(vecop_e op) {
  HEAP first = stack[sp - 1];
  HEAP acc, i;
  acc.hp = NULL;
  i.hp = NULL;
  if (op == VEC_FOLDR) {
    acc = stack[sp - 2];
    i.lv = (int32)vecCount(first);
  } else {
    int32 n = op == VEC_MAP ? (int32)vecCount(first) : vecIntOf(first);
    if (n < 0) throwException(IndexOutOfBounds);
    acc.hp = mkVec((uint32)n);
    i.lv = 0;
  }
  SP at = inc_spn(2);
  stack[at] = acc;
  stack[at + 1] = i;
}

ORVO_INLINE uint32 vecNext(vecop_e op, SP *closure) {
  SP base = sp;
  HEAP first = stack[base - 3], acc = stack[base - 2];
  int32 i = stack[base - 1].lv;
  *closure = op == VEC_FOLDR ? base - 5 : base - 4;
  switch (op) {
    case VEC_MAP:
      if ((uint32)i >= vecCount(first)) return 0;
      stack[inc_sp()] = vecElements(first)[i];
      return 1;
    case VEC_DEF:
      if ((uint32)i >= vecCount(acc)) return 0;
      stack[inc_sp()] = vecIntCell(i + 1);
      return 1;
    case VEC_MAKE:
      if ((uint32)i >= vecCount(acc)) return 0;
      stack[inc_sp()] = stack[base - 5];
      stack[inc_sp()] = vecIntCell(i + 1);
      return 2;
    case VEC_FOLDR: {
      if (i <= 0) return 0;
      HEAP element = vecElements(first)[i - 1];
      SP at = inc_spn(2);
      stack[at] = acc;
      stack[at + 1] = element;
      return 2;
    }
  }
  return 0;
}

ORVO_INLINE void vecStore(vecop_e op) {
  HEAP result = stack[sp - 1];
  sp -= callSlide() + 1;
  SP base = sp;
  if (op == VEC_FOLDR) {
    stack[base - 2] = result;
    stack[base - 1].lv--;
  } else {
    vecElements(stack[base - 2])[stack[base - 1].lv] = result;
    stack[base - 1].lv++;
  }
}

ORVO_INLINE void vecEnd(vecop_e op) {
  HEAP result = stack[sp - 2];
  sp -= 2 + vecOperands(op);
  stack[inc_sp()] = result;
}

#ifdef __cplusplus
}
#endif

#endif
