#include "descriptor.h"

uint32 descriptorNumber(const char **t) {
  uint32 n = 0;
  while (**t >= '0' && **t <= '9') n = n * 10 + (uint32)(*(*t)++ - '0');
  return n;
}

boolean descriptorSkip(const char **t) {
  const char *start = *t;
  char letter = *(*t)++;
  uint32 n = descriptorNumber(t);
  switch (letter) {
    case 'b':
    case 'c':
    case 'f':
    case 'i':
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
  }
  *t = start;
  return FALSE;
}

static uint32 cellsAt(const char **t) {
  char letter = *(*t)++;
  uint32 n = descriptorNumber(t), cells = 0;
  switch (letter) {
    case 's':
      return 2 + (n + 7) / 8;
    case 't':
      for (uint32 i = 0; i < n; i++) cells += cellsAt(t);
      return 2 + n + cells;
    case 'v':
      return 2 + n + n * cellsAt(t);
  }
  return 2;
}

uint32 descriptorCells(const char *t) { return cellsAt(&t); }
