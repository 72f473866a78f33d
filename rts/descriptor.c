#include "descriptor.h"

char descriptorLetter(const char **t) { return **t ? *(*t)++ : 0; }

/* Counts and sizes saturate at the largest uint32, a size no buffer has. */
static uint32 saturated(uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : (uint32)v; }

uint32 descriptorNumber(const char **t) {
  uint32 n = 0;
  while (**t >= '0' && **t <= '9') n = saturated((uint64_t)n * 10 + (uint32)(*(*t)++ - '0'));
  return n;
}

boolean descriptorSkip(const char **t) {
  const char *start = *t;
  char letter = descriptorLetter(t);
  uint32 n = descriptorNumber(t);
  switch (letter) {
    case 'b':
    case 'c':
    case 'f':
    case 'a':
    case 'i':
    case 'n':
    case 's':
    case 'w':
      return TRUE;
    case 't':
      for (; n > 0; n--)
        if (!descriptorSkip(t)) return FALSE;
      return TRUE;
    case 'l':
    case 'v':
      return descriptorSkip(t);
    case '(':
      /* A union: its name, then its arguments behind a colon. */
      while (**t && **t != ':' && **t != ')') (*t)++;
      if (**t == ':')
        for ((*t)++; **t && **t != ')';)
          if (!descriptorSkip(t)) break;
      if (**t == ')') {
        (*t)++;
        return TRUE;
      }
  }
  *t = start;
  return FALSE;
}

static uint32 cellsAt(const char **t) {
  char letter = descriptorLetter(t);
  uint32 n = descriptorNumber(t);
  uint64_t cells = 2 + (uint64_t)n;
  switch (letter) {
    case 's':
      return saturated(2 + ((uint64_t)n + 7) / 8);
    case 't':
      for (uint32 i = 0; i < n; i++) cells = saturated(cells + cellsAt(t));
      return (uint32)cells;
    case 'v':
      return saturated(cells + (uint64_t)n * cellsAt(t));
    case 'l':
      /* parlo reads no list; its element is passed over all the same. */
      descriptorSkip(t);
      return 2;
  }
  return 2;
}

uint32 descriptorCells(const char *t) { return cellsAt(&t); }
