/* The runtime's ground floor: cells and the heap. It owns the cell types
 * (HEAP, STACK, SP, the tags of boxed nodes), the numbers of the builtin
 * exceptions, the layout switch (unboxedMode), the heap registers (hp,
 * hpLimit, hpSoftLimit and the exception of the innermost heap bound), bump
 * allocation and the node constructors (inline here, heap.c), the reclaim
 * of a round's young nodes (reclaim.c), the stack of work of walks
 * (walk.h), type descriptors (descriptor.h) and failAssertion. It includes no other layer:
 * what it raises goes through heapRaise, the engine's throwException from
 * the start of a run (runStart). Above it: the engine (engine.h), wires
 * and boxes (wires.h), devices and the run loop (devices.h). */
#ifndef ORVO_CELLS_H
#define ORVO_CELLS_H

#include <stdint.h>
#include <string.h>
#include "common.h"

#ifdef __cplusplus
extern "C" {
#endif

/* An inline definition; one file of the library declares each without
 * inline, so that the library holds the function's own copy. Optimised
 * code has the fast paths inline; unoptimised code calls the library's
 * copies, which are optimised (inline code unoptimised is slower than the
 * call, and builds a large program several times slower). */
#ifdef __OPTIMIZE__
#define ORVO_INLINE inline __attribute__((always_inline))
#else
#define ORVO_INLINE inline
#endif
#define ORVO_RARELY(c) __builtin_expect(!!(c), 0)

typedef uint32 SP;

/* One machine word: a stack cell or a heap cell. */
typedef union heap_u {
  union heap_u *hp;
  uint16 tag;
  float32 fv;
  int32 lv;
  char str[8];
  SP sp;
  uint32 pc;
} HEAP;
typedef HEAP STACK;

/* Tags of boxed nodes; a constructor's tag is TCON plus its number. */
#define TINT 0
#define TCHAR 1
#define TSTR 2
#define TBOOL 3
#define TFLOAT 4
#define TCLOSURE 10
#define TCHAIN 11
#define TTUP 16
#define TVECTOR 17
#define TCON 32

#define BUILTIN_EXCEPTIONS_OFFSET 8
#define USER_CONSTRUCTORS_OFFSET 32

typedef enum {
  StackOverflow = 8,
  HeapOverflow = 9,
  WireOverflow = 10,
  MatchFail = 11,
  DivisionByZero = 12,
  InternalError = 13,
  IndexOutOfBounds = 14,
  BoxWithin = 15,
  BoxTimeout = 16,
  WireWithin = 17,
  WireTimeout = 18,
  ExpressionWithin = 19,
  EndOfFile = 20,
  SoftStackOverflow = 21,
  SoftHeapOverflow = 22
} exception_e;

/* Raises a builtin exception (set at the start of a run); it returns only
 * for the soft limits, once lifted. */
extern void (*heapRaise)(int exc);
/* Stops the program on a fault of the generated code. */
__attribute__((noreturn)) void failAssertion(const char *what);

/* The result of a comparison; the comparisons of unboxed values that
 * oam2c writes have this type (the walks of engine.h run them). */
typedef enum { RES_EQ = 0, RES_NEQ = 1, RES_LESS = 2 } res_e;
typedef res_e (*cmp_f)(HEAP x, HEAP y, boolean less);

typedef struct {
  uint8 no0 : 1, no1 : 1, no2 : 1, no3 : 1, no4 : 1, no5 : 1, no6 : 1, no7 : 1;
} bits8;

#define SWAP(type, a, b) \
  do {                   \
    type swap_ = (a);    \
    (a) = (b);           \
    (b) = swap_;         \
  } while (0)

/* A heap pointer: enumerations are 4i+1, the empty tuple 1, no value 0. */
#define ISPTR(c) ((c).hp != NULL && (((uintptr_t)(c).hp) & 3) == 0)

/* The layout of values: boxed nodes, or simple values kept in the cell. */
extern boolean unboxedMode;

/* The heap, defined by the generated program, and its top and limits. */
extern HEAP heap[];
extern HEAP *hp, *hpLimit, *hpSoftLimit;
/* The exception of the innermost heap bound (0: none), raised past
 * hpSoftLimit; the bounds (engine.h) set it. */
extern int currentHeapException;

/* An allocation past a heap bound or limit (or without a soft limit). */
HEAP *heapAllocChecked(uint32 cells);

ORVO_INLINE HEAP *heapAlloc(uint32 cells) {
  HEAP *node = hp;
  uintptr_t next = (uintptr_t)(node + cells);
  if (ORVO_RARELY(next > (uintptr_t)hpSoftLimit || next > (uintptr_t)hpLimit)) return heapAllocChecked(cells);
  hp = node + cells;
  memset(node, 0, sizeof(HEAP) * cells);
  return node;
}

/* A boxed node of a simple value: its tag and the value. */
ORVO_INLINE HEAP *simpleNode(uint16 tag, HEAP value) {
  HEAP *node = heapAlloc(2);
  node[0].tag = tag;
  node[1] = value;
  return node;
}

ORVO_INLINE HEAP plainInt(int32 v) {
  HEAP c;
  c.hp = NULL;
  c.lv = v;
  return c;
}

ORVO_INLINE HEAP plainFloat(float32 v) {
  HEAP c;
  c.hp = NULL;
  c.fv = v;
  return c;
}

ORVO_INLINE HEAP *mkInt(int32 v) { return simpleNode(TINT, plainInt(v)); }
ORVO_INLINE HEAP *mkChar(int32 v) { return simpleNode(TCHAR, plainInt(v)); }
ORVO_INLINE HEAP *mkBool(int32 v) { return simpleNode(TBOOL, plainInt(v)); }
ORVO_INLINE HEAP *mkFloat(float32 v) { return simpleNode(TFLOAT, plainFloat(v)); }

/* Compound nodes: the constructors below, then setHeap for each field in
 * turn, which the newest node's next field and its end guard. */
extern HEAP *heapNextField, *heapFieldsEnd;

/* A node of head cells and size fields. */
ORVO_INLINE HEAP *compoundNode(uint32 head, uint32 size) {
  HEAP *node = heapAlloc(head + size);
  heapNextField = node + head;
  heapFieldsEnd = heapNextField + size;
  return node;
}

/* A boxed node of a tag cell, a count cell and size fields. */
ORVO_INLINE HEAP *taggedNode(uint16 tag, uint32 size) {
  HEAP *node = compoundNode(2, size);
  node[0].tag = tag;
  node[1].lv = (int32)size;
  return node;
}

/* A closure (first: its entry) or a chain (first: the node it extends),
 * with room for the provided arguments; one layout in both modes. */
ORVO_INLINE HEAP *closureNode(uint16 tag, HEAP first, uint16 needed, uint16 provided) {
  HEAP *node = compoundNode(4, provided);
  node[0].tag = tag;
  node[1] = first;
  node[2].lv = needed;
  node[3].lv = provided;
  return node;
}

ORVO_INLINE HEAP *mkFun(uint32 entry, uint16 needed, uint16 provided) {
  HEAP first;
  first.hp = NULL;
  first.pc = entry;
  return closureNode(TCLOSURE, first, needed, provided);
}

ORVO_INLINE HEAP *mkChain(HEAP *node, uint16 needed, uint16 provided) {
  HEAP first;
  first.hp = node;
  return closureNode(TCHAIN, first, needed, provided);
}

/* Unboxed a union's wrap is its tag cell and the fields, a tuple the
 * fields alone (the empty tuple the cell 1), a vector its count and the
 * elements. */
ORVO_INLINE HEAP *mkCon(int tag, uint32 size) {
  if (!unboxedMode) return taggedNode((uint16)(TCON + tag), size);
  HEAP *node = compoundNode(1, size);
  node[0].lv = tag;
  return node;
}

ORVO_INLINE HEAP *mkTup(uint32 size) {
  if (!unboxedMode) return taggedNode(TTUP, size);
  if (size == 0) {
    heapNextField = heapFieldsEnd = NULL;
    return (HEAP *)1;
  }
  return compoundNode(0, size);
}

ORVO_INLINE HEAP *mkVec(uint32 size) {
  if (!unboxedMode) return taggedNode(TVECTOR, size);
  HEAP *node = compoundNode(1, size);
  node[0].lv = (int32)size;
  return node;
}

ORVO_INLINE void setHeap(HEAP cell) {
  if (ORVO_RARELY(!heapNextField || heapNextField >= heapFieldsEnd)) heapRaise(InternalError);
  *heapNextField++ = cell;
}

HEAP *mkStr(const char *bytes, uint32 length);
int32 ordFor(HEAP v, int32 tag);
/* The cells of a boxed node; *first is where its element pointers begin,
 * *count how many there are (simple nodes and strings have none). */
uint32 nodeCells(HEAP *n, uint32 *first, uint32 *count);

/* The reclaim of a round's young nodes (the engine's frames keep the
 * marks). heapMark: the heap's top as a mark. reclaimAbove: the heap above
 * the mark given back but for what the count root cells reach (roots[count
 * - 1] first, then down), once the round's nodes outgrow the room left (so
 * that each survivor is moved once per as many cells allocated); the walk
 * and the copy are reclaimYoung's. An assignment into a node
 * (noteAssignment) may make older nodes, which are not walked, reach
 * younger ones: a mark below it reclaims nothing. */
uint32 heapMark(void);
void reclaimYoung(uint32 mark, HEAP *roots, uint32 count);
void noteAssignment(void);

ORVO_INLINE void reclaimAbove(uint32 mark, HEAP *roots, uint32 count) {
  HEAP *limit = hpSoftLimit && hpSoftLimit < hpLimit ? hpSoftLimit : hpLimit;
  if (limit > hp && hp - (heap + mark) <= limit - hp) return;
  reclaimYoung(mark, roots, count);
}

#ifdef __cplusplus
}
#endif

#endif
