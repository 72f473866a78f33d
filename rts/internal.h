/* Internal services shared by the runtime's own files. */
#ifndef ORVO_INTERNAL_H
#define ORVO_INTERNAL_H

#include "am.h"

/* Stops the program on a fault of the generated code. */
_Noreturn void failAssertion(const char *what);

/* Cells off the top of the heap (HeapOverflow past its start). */
HEAP *takeRegion(uint32 cells);
/* The cells of a boxed node; *first is where its element pointers begin,
 * *count how many there are (simple nodes and strings have none). */
uint32 nodeCells(HEAP *n, uint32 *first, uint32 *count);
/* A deep copy of a boxed value at *at, below copyLimit. */
void copyBoxed(HEAP **at, HEAP *dest, HEAP *src);
/* The unboxed layout of boxed reader nodes, by their descriptor. */
HEAP convertToUnboxed(HEAP **at, const char *type, HEAP node);

/* An assignment into a node: the heap's nodes may now be reached from
 * older ones, which a tail call's reclaim does not walk. */
void noteAssignment(void);

/* The end of a run: activity (noteActivity, wirepath.h) keeps it going for
 * one more super-step. */
void keepRunning(void);
uint32 activityCount(void);

#endif
