/* The scheduler's ready set (ready.h). */
#include <string.h>
#include "wires.h"

/* The library's own copy of the inline search (for unoptimised code). */
uint32 nextReady(uint64 *bits, uint32 from, uint32 count);

void boxesInit(uint64 *bits, uint32 count) {
  memset(bits, 0, sizeof(uint64) * BOX_WORDS(count));
  for (uint32 b = 0; b < count; b++) BOX_MARK(bits, b);
}
