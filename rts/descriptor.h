/* Internal: walking type descriptors (a letter, an optional number, and
 * the descriptors that a tuple, vector or list holds; "n" a nat, "a" and a
 * number a union's type argument, a union "(Name)" or "(Name:arguments)"). */
#ifndef ORVO_DESCRIPTOR_H
#define ORVO_DESCRIPTOR_H

#include "common.h"

/* The letter at *t, advancing past it; 0 at the end, which stays put. */
char descriptorLetter(const char **t);
/* Reads the decimal number at *t (0 when none) and advances past it. */
uint32 descriptorNumber(const char **t);
/* Advances past one whole descriptor; FALSE on a letter outside the grammar. */
boolean descriptorSkip(const char **t);
/* Cells of the boxed nodes that parlo builds for one value. */
uint32 descriptorCells(const char *t);

#endif
