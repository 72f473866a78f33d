/* The scheduler's ready set: one bit per plain box (the plain boxes are
 * numbered first) that may run in the next super-step. A box joins it
 * whenever its runPattern is cleared (at the start and by the super-step's
 * commit); the search for the next box to run drops the boxes that have
 * stopped since (runPattern not 0). So a super-step visits only the boxes
 * that ran or whose inputs changed, in the order of the box table. The
 * search and the commit's steps are inline definitions (ORVO_INLINE), their
 * library copies in ready.c. */
#ifndef ORVO_READY_H
#define ORVO_READY_H

#include "wires.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The words of the set of so many boxes. */
#define BOX_WORDS(boxes) ((boxes) / 64 + 1)
#define BOX_MARK(bits, b) ((bits)[(b) / 64] |= (uint64)1 << ((b) % 64))
/* The lowest box of a word of the set that is not empty, within the word. */
#define BOX_LOWEST(word) ((uint32)__builtin_ctzll(word))

/* All of the first count boxes ready. */
void boxesInit(uint64 *bits, uint32 count);

/* The first ready box from box from on whose runPattern is 0, or count. */
ORVO_INLINE uint32 nextReady(uint64 *bits, uint32 from, uint32 count) {
  for (uint32 word = from / 64; word * 64 < count; word++) {
    uint64 left = bits[word];
    if (word == from / 64) left &= ~(uint64)0 << (from % 64);
    while (left) {
      uint32 b = word * 64 + BOX_LOWEST(left);
      if (b >= count) return count;
      if (!box[b].runPattern) return b;
      bits[word] &= ~((uint64)1 << (b % 64));
      left &= left - 1;
    }
  }
  return count;
}

/* The commit of a wire to a box: the value moves on, and the box may run. */
ORVO_INLINE void wireCommit(uint64 *bits, wire_t *w, uint32 to) {
  wireOutput(w);
  box[to].runPattern &= 0xFFFE;
  BOX_MARK(bits, to);
}

/* A box whose outputs the commit has taken may run again. */
ORVO_INLINE void boxRestart(uint64 *bits, uint32 b) {
  box[b].runPattern = 0x0000;
  BOX_MARK(bits, b);
  box[b].blockPattern = 0x8000;
}

/* The commit of box b, whose ports (boxOutput's) are so many: unless the
 * box is blocked, each pending value moves on to its box or device, and the
 * box may run again. */
ORVO_INLINE void boxCommit(uint64 *bits, uint32 b, const port_t *ports, uint32 count) {
  if (box[b].blockPattern) return;
  for (uint32 i = 0; i < count; i++) {
    wire_t *w = wire + ports[i].wire;
    int to = (int)ports[i].to;
    if (!w->pendingFlag) continue;
    if (!ports[i].device) {
      wireCommit(bits, w, ports[i].to);
      continue;
    }
    wireOutput(w);
    updateCurrentTime();
    boxBegin(box, to);
    ports[i].device();
    updateCurrentTime();
    boxEnd(box, to);
  }
  boxRestart(bits, b);
}

/* A box with a table of ports, as the commit takes it. */
typedef struct {
  uint32 box;
  const port_t *ports;
  uint32 count;
} commit_t;

/* The commits of so many such boxes in turn: one call for a run of boxes. */
ORVO_INLINE void boxCommits(uint64 *bits, const commit_t *boxes, uint32 count) {
  for (uint32 i = 0; i < count; i++) boxCommit(bits, boxes[i].box, boxes[i].ports, boxes[i].count);
}

#ifdef __cplusplus
}
#endif

#endif
