/* The runtime's second layer: the engine, above cells and heap (cells.h).
 * It owns the stack (stack, sp, fp, slp, mp, rp, the limits spLimit and
 * spSoftLimit) and its pushes (fastpath.h), frames and their heap marks
 * (frameheap.c), the program counter pc, exceptions (throwException, also
 * the heap's heapRaise; excJmp; the names of exceptions and the report of
 * an unhandled one: exceptions.c), the record of the box it runs
 * (currentBox, box.h), the clock (when.h) and the time and space bounds
 * (within.c), closure calls (calls.c), comparisons and assignment
 * (engine.c), the printed form of values (show.c) and the primitives
 * (arith.h, prims.h, vec.c). Wires, boxes and scheduling (wires.h) and
 * devices, foreign calls and the run loop (devices.h) lie above it. */
#ifndef ORVO_ENGINE_H
#define ORVO_ENGINE_H

#include <setjmp.h>
#include <stdio.h>
#include "cells.h"
#include "box.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PC_TABLE
#define SUPPORT_DEBUG

/* Frame: arguments below the return point, the spare cell, the static
 * link and the saved frame pointer; locals from fp on. */
#define VAR(i) (fp + (i))
#define ARG(i) (fp - 5 - (i))
#define RET_PC() RET_PCF(fp)
#define RET_VALUE() (fp - 4)
#define PREV_LINK() (fp - 2)
#define PREV_FP() (fp - 1)
#define VARF(l, i) ((l) + (i))
#define PREV_LINKF(l) ((l) - 2)
#define RET_PCF(l) ((l) - 4)

/* Return points and entries are numbers; the label's switch maps them. */
#define PC_ADDR(l, n) (n)
#define PC_GOTO(l) goto l

/* Defined by the generated program. */
extern STACK stack[];
const char *getBoxName(box_t *b);

/* The table of a program's foreign-call stubs. */
typedef struct {
  const char *name;
  void (*stub)(void);
} CCALL;

extern uint64 pc;
extern SP sp, mp, rp, fp, slp;
extern SP spLimit, spSoftLimit;
/* The exception of the innermost stack bound (0: none). */
extern uint16 currentStackException;
extern box_t *currentBox;
extern jmp_buf excJmp;

/* Optimised, engineRun keeps the stack registers in locals of the same
 * names (LOCAL_REGISTERS), which the C compiler can hold in the machine's
 * registers, as it cannot hold globals across the calls of the slow paths.
 * They go to the globals before a call into the runtime that reads them
 * (saveRegisters) and come back after one that sets them (loadRegisters);
 * RTS_CALL does both around a call. The inline fast paths that engineRun
 * uses take the registers from their caller (stackNeed, the primitives of
 * prims.h). Unoptimised code has no copies: they would only add work. */
#ifdef __OPTIMIZE__
#define LOCAL_REGISTERS SP sp, mp, rp, fp, slp;
#define saveRegisters() putRegisters(sp, mp, rp, fp, slp)
#define loadRegisters() getRegisters(&sp, &mp, &rp, &fp, &slp)
#else
#define LOCAL_REGISTERS
#define saveRegisters() ((void)0)
#define loadRegisters() ((void)0)
#endif
#define RTS_CALL(call) (saveRegisters(), (call), loadRegisters())

ORVO_INLINE void putRegisters(SP s, SP m, SP r, SP f, SP l) {
  sp = s;
  mp = m;
  rp = r;
  fp = f;
  slp = l;
}

ORVO_INLINE void getRegisters(SP *s, SP *m, SP *r, SP *f, SP *l) {
  *s = sp;
  *m = mp;
  *r = rp;
  *f = fp;
  *l = slp;
}

/* The Orvo name of a builtin exception number, or NULL. */
const char *builtinExceptionName(int exc);
/* The name of an exception value, written into buf where it is the
 * program's own. */
const char *exceptionName(HEAP exc, char *buf, size_t size);
/* "Unhandled exception <Name> in box <box>" for an exception value. */
void reportUnhandled(FILE *f, HEAP exc, box_t *b);

void noOp(void);
boolean pstreq(const char *a, uint32 alen, const char *b, uint32 blen);
boolean cmpPrim(HEAP *a, HEAP *b, boolean eq, boolean lt);
void setException(int exc, HEAP v);
void throwException(int exc);
/* What an exception drops first: every time and space bound, through the
 * clearWithin that initWithin puts here (before it, nothing). */
extern void (*clearBounds)(void);
void unsafeAssignment(HEAP *dest, HEAP *source);
/* Closure calls (callVar, callSlide, callRest): callpath.h. */

/* The comparisons of unboxed values that oam2c writes walk a value's parts
 * without recursion: a comparison of a tuple, vector or union runs the walk
 * when none is under way (cmpWalking, cmpWalk) and otherwise pushes its
 * parts, the first last (cmpLater); cmpCounts orders the shorter of two
 * counts (the cells' lv) first. */
boolean cmpWalking(void);
res_e cmpWalk(cmp_f f, HEAP x, HEAP y, boolean less);
void cmpLater(cmp_f f, HEAP x, HEAP y);
res_e cmpCounts(HEAP x, HEAP y, boolean less);

/* Boxed functions: the entry marks the heap in the frame; a self tail call,
 * its arguments in place, gives back what they do not reach
 * (reclaimTailCall, fastpath.h). Both take the frame's pointer (fp), so
 * that engineRun keeps its own. */
void markFrameHeap(SP frame);

/* Time and space bounds (time in microseconds, space in 4-byte words;
 * an amount of 0 bounds nothing). */
void initWithin(void);
void pushWithin(uint32 amount, int exc);
/* Ends the innermost time bound; raises its exception first when its
 * deadline has passed, however the time went (a foreign call among it). */
void popWithin(void);
/* Raises the exception of the time bound in force when the clock is past
 * its deadline: after a call that the timer's flag cannot interrupt. */
void checkDeadline(void);
void pushWithinStack(uint32 amount, int exc);
void popWithinStack(void);
void pushWithinHeap(uint32 amount, int exc);
void popWithinHeap(void);
void clearWithin(void);

/* Printing by the value's descriptor (type); boxed nodes print by their tags
 * where it is "" and the descriptor only tells words and nats from ints. */
void printFloat(FILE *f, float32 v);
void printBoxed(FILE *f, const char *type, HEAP v);
void printUnboxed(FILE *f, const char *type, HEAP v);
void printValue(FILE *f, const char *type, HEAP v);
/* As printValue, then a newline unless the value is a string or character. */
void printLine(FILE *f, const char *type, HEAP v);
/* The printed form as a string value. */
HEAP showValue(const char *type, HEAP v);

#ifdef __cplusplus
}
#endif

#include "fastpath.h"
#include "callpath.h"
#include "arith.h"

#endif
