/* Time and space bounds. Each kind keeps a stack of its active bounds; an
 * entry holds the limits in force before it, so that popping restores them.
 * Limits nest: an inner bound never reaches past an enclosing one.
 * A time bound's deadline is on the monotonic clock; a timer set for it
 * raises withinDue, so that a check costs a flag test. The timer is set
 * only when it would go off after the innermost deadline (or not at all):
 * going off early, it is set again for the deadline then in force. */
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include "engine.h"

/* The library's own copies of the inline fast paths (for unoptimised code). */
void checkWithin(void);

typedef struct {
  uintptr_t limit; /* deadline in microseconds, or a stack index or heap address */
  int exc;
} bound_t;

typedef struct {
  bound_t *saved;
  uint32 depth, capacity;
} bounds_t;

static bounds_t timeBounds, stackBounds, heapBounds;
/* The deadline and exception of the innermost time bound. */
static uint64 deadline;
static int deadlineException;

volatile uint32 withinDue;
static timer_t timer;
static boolean timerMade;
/* The time the timer goes off at (0: it is not set). */
static uint64 armedFor;

static uint64 nowMicros(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint64)t.tv_sec * 1000000u + (uint64)t.tv_nsec / 1000u;
}

/* Runs on the timer's own thread. */
static void timerWentOff(union sigval v) {
  (void)v;
  __atomic_store_n(&withinDue, 1, __ATOMIC_RELAXED);
}

static void armTimer(void) {
  if (!deadlineException || (armedFor && armedFor <= deadline)) return;
  if (!timerMade) {
    struct sigevent ev;
    memset(&ev, 0, sizeof ev);
    ev.sigev_notify = SIGEV_THREAD;
    ev.sigev_notify_function = timerWentOff;
    if (timer_create(CLOCK_MONOTONIC, &ev, &timer) != 0) failAssertion("a timer for time bounds");
    timerMade = TRUE;
  }
  struct itimerspec at;
  memset(&at, 0, sizeof at);
  at.it_value.tv_sec = (time_t)(deadline / 1000000u);
  at.it_value.tv_nsec = (long)(deadline % 1000000u) * 1000;
  if (timer_settime(timer, TIMER_ABSTIME, &at, NULL) != 0) failAssertion("a timer for time bounds");
  armedFor = deadline;
}

void withinClock(void) {
  withinDue = 0;
  armedFor = 0;
  if (!deadlineException) return;
  if (nowMicros() >= deadline) throwException(deadlineException);
  armTimer();
}

static void save(bounds_t *b, uintptr_t limit, int exc) {
  if (b->depth == b->capacity) {
    b->capacity = b->capacity ? 2 * b->capacity : 16;
    b->saved = realloc(b->saved, sizeof(bound_t) * b->capacity);
    if (!b->saved) failAssertion("memory for bounds");
  }
  b->saved[b->depth++] = (bound_t){limit, exc};
}

/* The entry popped, or none when no bound is active. */
static bound_t *restore(bounds_t *b) { return b->depth ? &b->saved[--b->depth] : NULL; }

void pushWithin(uint32 amount, int exc) {
  save(&timeBounds, (uintptr_t)deadline, deadlineException);
  if (amount == 0) return;
  uint64 end = nowMicros() + amount;
  if (!deadlineException || end < deadline) {
    deadline = end;
    deadlineException = exc;
  }
  armTimer();
}

void checkDeadline(void) {
  if (deadlineException && nowMicros() >= deadline) throwException(deadlineException);
}

void popWithin(void) {
  checkDeadline();
  bound_t *b = restore(&timeBounds);
  if (!b) return;
  deadline = b->limit;
  deadlineException = b->exc;
}

/* Cells of 8 bytes for an amount of 4-byte words. */
static uint32 cellsFor(uint32 words) { return words / 2 + words % 2; }

void pushWithinStack(uint32 amount, int exc) {
  save(&stackBounds, spSoftLimit, currentStackException);
  if (amount == 0) return;
  uint64 limit = (uint64)sp + cellsFor(amount);
  uint64 outer = currentStackException ? spSoftLimit : spLimit;
  if (limit < outer || !currentStackException) {
    spSoftLimit = (SP)(limit < outer ? limit : outer);
    currentStackException = (uint16)exc;
  }
}

void popWithinStack(void) {
  bound_t *b = restore(&stackBounds);
  if (!b) return;
  spSoftLimit = (SP)b->limit;
  currentStackException = (uint16)b->exc;
}

void pushWithinHeap(uint32 amount, int exc) {
  save(&heapBounds, (uintptr_t)hpSoftLimit, currentHeapException);
  if (amount == 0) return;
  uintptr_t limit = (uintptr_t)hp + sizeof(HEAP) * (uintptr_t)cellsFor(amount);
  uintptr_t outer = (uintptr_t)(currentHeapException ? hpSoftLimit : hpLimit);
  if (limit < outer || !currentHeapException) {
    hpSoftLimit = (HEAP *)(limit < outer ? limit : outer);
    currentHeapException = exc;
  }
}

void popWithinHeap(void) {
  bound_t *b = restore(&heapBounds);
  if (!b) return;
  hpSoftLimit = (HEAP *)b->limit;
  currentHeapException = b->exc;
}

/* Drops every bound of one kind; returns the outermost saved entry. */
static bound_t *dropAll(bounds_t *b) {
  if (!b->depth) return NULL;
  b->depth = 0;
  return &b->saved[0];
}

void clearWithin(void) {
  bound_t *b;
  dropAll(&timeBounds);
  deadlineException = 0;
  /* The next bound sets the timer for itself. */
  armedFor = 0;
  if ((b = dropAll(&stackBounds))) spSoftLimit = (SP)b->limit;
  currentStackException = 0;
  if ((b = dropAll(&heapBounds))) hpSoftLimit = (HEAP *)b->limit;
  currentHeapException = 0;
}

void initWithin(void) {
  clearBounds = clearWithin;
  clearWithin();
  deadline = 0;
}
