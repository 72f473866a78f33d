/* Internal: walking type descriptors (a letter, an optional number, and
 * the descriptors that a tuple, vector or list holds). */
#ifndef ORVO_DESCRIPTOR_H
#define ORVO_DESCRIPTOR_H

#include "common.h"

/* Reads the decimal number at *t (0 when none) and advances past it. */
uint32 descriptorNumber(const char **t);
/* Advances past one whole descriptor; FALSE on a letter outside the grammar. */
boolean descriptorSkip(const char **t);
/* Cells of the boxed nodes that parlo builds for one value. */
uint32 descriptorCells(const char *t);

#endif
