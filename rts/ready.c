/* The scheduler's ready set (ready.h). */
#include <string.h>
#include "wires.h"

/* The library's own copies of the inline search and commit steps (for
 * unoptimised code). */
uint32 nextReady(uint64 *bits, uint32 from, uint32 count);
void wireCommit(uint64 *bits, wire_t *w, uint32 to);
void boxRestart(uint64 *bits, uint32 b);
void boxCommit(uint64 *bits, uint32 b, const port_t *ports, uint32 count);
void boxCommits(uint64 *bits, const commit_t *boxes, uint32 count);

void boxesInit(uint64 *bits, uint32 count) {
  memset(bits, 0, sizeof(uint64) * BOX_WORDS(count));
  for (uint32 b = 0; b < count; b++) BOX_MARK(bits, b);
}
