/* The abstract machine's registers, exceptions and engine helpers. */
#ifndef ORVO_ENGINE_H
#define ORVO_ENGINE_H

#include <setjmp.h>
#include "am.h"

#ifdef __cplusplus
extern "C" {
#endif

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

/* The Orvo name of a builtin exception number, or NULL. */
const char *builtinExceptionName(int exc);

extern uint32 schedules;
extern uint32 nSchedules;
extern uint64 pc;
extern SP sp, mp, rp, fp, slp;
extern SP spLimit, spSoftLimit;
extern HEAP *hp, *hpLimit, *hpSoftLimit;
extern box_t *currentBox;
extern jmp_buf excJmp;
extern uint16 fairPos;

void noOp(void);
boolean pstreq(const char *a, uint32 alen, const char *b, uint32 blen);
boolean cmpPrim(HEAP *a, HEAP *b, boolean eq, boolean lt);
void ruleInit(uint16 *order, uint16 count);
void rulePush(uint16 *order, uint16 last);
void setException(int exc, HEAP v);
void throwException(int exc);
void unsafeAssignment(HEAP *dest, HEAP *source);
boolean callVar(SP closure, uint32 extras, uint32 ret);
/* After a closure call returns: the cells under the result that belong to
 * the call, and the arguments still to apply to the result (callRest slides
 * the used cells away when some remain). */
uint32 callSlide(void);
uint32 callRest(void);

#ifdef __cplusplus
}
#endif

#include "fastpath.h"
#include "arith.h"
#include "wirepath.h"
#include "ready.h"

#endif
