/* Cells, frames, wires and the runtime services that generated programs use. */
#ifndef ORVO_AM_H
#define ORVO_AM_H

#include <stdio.h>
#include <stdint.h>
#include "common.h"
#include "when.h"
#include "box.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PC_TABLE
#define SUPPORT_DEBUG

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

typedef enum { RES_EQ = 0, RES_NEQ = 1, RES_LESS = 2 } res_e;
/* The comparisons of unboxed values that oam2c writes walk a value's parts
 * without recursion: a comparison of a tuple, vector or union runs the walk
 * when none is under way (cmpWalking, cmpWalk) and otherwise pushes its
 * parts, the first last (cmpLater); cmpCounts orders the shorter of two
 * counts (the cells' lv) first. */
typedef res_e (*cmp_f)(HEAP x, HEAP y, boolean less);
boolean cmpWalking(void);
res_e cmpWalk(cmp_f f, HEAP x, HEAP y, boolean less);
void cmpLater(cmp_f f, HEAP x, HEAP y);
res_e cmpCounts(HEAP x, HEAP y, boolean less);

typedef struct {
  uint8 no0 : 1, no1 : 1, no2 : 1, no3 : 1, no4 : 1, no5 : 1, no6 : 1, no7 : 1;
} bits8;

#define SWAP(type, a, b) \
  do {                   \
    type swap_ = (a);    \
    (a) = (b);           \
    (b) = swap_;         \
  } while (0)

/* Frame: arguments below the return point, the spare cell, the static
 * link and the saved frame pointer; locals from fp on. */
#define VAR(i) (fp + (i))
#define ARG(i) (fp - 5 - (i))
#define RET_PC() (fp - 4)
#define RET_VALUE() (fp - 4)
#define PREV_LINK() (fp - 2)
#define PREV_FP() (fp - 1)
#define VARF(l, i) ((l) + (i))
#define PREV_LINKF(l) ((l) - 2)

/* Return points and entries are numbers; the label's switch maps them. */
#define PC_ADDR(l, n) (n)
#define PC_GOTO(l) goto l

/* A heap pointer: enumerations are 4i+1, the empty tuple 1, no value 0. */
#define ISPTR(c) ((c).hp != NULL && (((uintptr_t)(c).hp) & 3) == 0)

/* One wire: the committed (available) and the written (pending) value,
 * each with the region of wire memory it lives in. */
typedef struct {
  HEAP value;
  HEAP *region;
} wireval_t;

typedef struct {
  boolean availableFlag;
  boolean pendingFlag;
  wireval_t available;
  wireval_t pending;
  uint32 hpMax;
} wire_t;

/* Defined by the generated program. */
extern STACK stack[];
extern HEAP heap[];
extern wire_t wire[];
extern box_t box[];
extern int exitCode;
extern char **arguments;
const char *getBoxName(box_t *b);
const char *getWireName(wire_t *w);

/* The table of a program's foreign-call stubs. */
typedef struct {
  const char *name;
  void (*stub)(void);
} CCALL;

/* The layout of values: boxed nodes, or simple values kept in the cell. */
extern boolean unboxedMode;
/* Dumps print only when quiet is off. */
extern boolean quiet;

/* Wires (reading, consuming, marking and committing: wirepath.h). */
void wireInit(wire_t *w);
void wireRevokePending(wire_t *w);
/* End of the wire region a copy may fill; a copy past it raises WireOverflow. */
extern HEAP *copyLimit;
/* The pending value's region of cells: taken off the top of the heap when
 * the wire has none (a wire keeps the two it swaps), checked to lie above
 * the heap in use (else HeapOverflow); copyLimit becomes its end. */
void copyRegion(wire_t *w, uint32 cells);
/* A deep copy of a boxed node into the pending value's region. */
void copyPending(wire_t *w, HEAP *node, uint32 cells);
/* Reserves cells at *at below copyLimit and advances *at. */
HEAP *copyReserve(HEAP **at, uint32 cells);

/* Boxed functions: the entry marks the heap in the frame; a self tail call,
 * its arguments in place, gives back what they do not reach. */
void markFrameHeap(void);
void reclaimTailCall(uint32 args);

/* Time and space bounds (time in microseconds, space in 4-byte words;
 * an amount of 0 bounds nothing). */
extern uint16 currentStackException;
void initWithin(void);
void pushWithin(uint32 amount, int exc);
void popWithin(void);
void pushWithinStack(uint32 amount, int exc);
void popWithinStack(void);
void pushWithinHeap(uint32 amount, int exc);
void popWithinHeap(void);
void clearWithin(void);

/* Heap nodes. */
HEAP *mkFun(uint32 entry, uint16 needed, uint16 provided);
HEAP *mkChain(HEAP *node, uint16 needed, uint16 provided);
HEAP *mkCon(int tag, uint32 size);
HEAP *mkTup(uint32 size);
HEAP *mkVec(uint32 size);
HEAP *mkStr(const char *bytes, uint32 length);
void setHeap(HEAP cell);
int32 ordFor(HEAP v, int32 tag);

/* Debug output. */
void dumpException(FILE *f, HEAP exc);
void debugException(HEAP exc);
void dumpBox(FILE *f, box_t *b);
/* "Unhandled exception <Name> in box <box>" for an exception value. */
void reportUnhandled(FILE *f, HEAP exc, box_t *b);

#ifdef __cplusplus
}
#endif

#include "engine.h"

#endif
