/* The pipeline as a hand-written network: six boxes, each a function that
 * runs when its inputs are there and its outputs free, and one-place wires
 * committed at the end of each super-step. */
#include <stdint.h>
#include <stdio.h>

/* Six boxes pass ten million numbers down a chain of one-place wires and print one 32-bit sum.
   Within a super-step a box takes from value and puts into next; the commit at the end makes the
   puts visible, so a number moves one box per step. The loop stops after a step in which no box
   ran. */
typedef struct {
  int full, written;
  int32_t value, next;
} wire_t;

static wire_t source_i, scale_v, fold_v, shift_v, square_v, total_v, total_n, total_acc;

static void put(wire_t *w, int32_t v) {
  w->next = v;
  w->written = 1;
}

static int32_t take(wire_t *w) {
  w->full = 0;
  return w->value;
}

static void commit(wire_t *w) {
  if (w->written && !w->full) {
    w->value = w->next;
    w->full = 1;
    w->written = 0;
  }
}

/* The language's div: the quotient rounded downwards. */
static int32_t floorDiv(int32_t a, int32_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

/* The output must be empty at the moment of the check. As each box is checked before its reader
   drains that output, a box runs at most every other step. */
static int ready(const wire_t *in, const wire_t *out) { return in->full && !out->written && !out->full; }

int main(void) {
  wire_t *wires[] = {&source_i, &scale_v, &fold_v, &shift_v, &square_v, &total_v, &total_n, &total_acc};
  int active = 1;
  put(&source_i, 0);
  put(&total_n, 0);
  put(&total_acc, 0);
  for (unsigned k = 0; k < sizeof wires / sizeof wires[0]; k++) commit(wires[k]);
  while (active) {
    active = 0;
    if (source_i.full && !scale_v.full) {
      int32_t i = take(&source_i);
      if (i != 10000000) {
        put(&source_i, i + 1);
        put(&scale_v, i);
      }
      active = 1;
    }
    if (ready(&scale_v, &fold_v)) put(&fold_v, (int32_t)((uint32_t)take(&scale_v) * 3u + 1u)), active = 1;
    if (ready(&fold_v, &shift_v)) put(&shift_v, take(&fold_v) % 1000003), active = 1;
    if (ready(&shift_v, &square_v)) put(&square_v, take(&shift_v) - 500000), active = 1;
    if (ready(&square_v, &total_v)) {
      int32_t v = take(&square_v);
      /* The square can pass 32 bits and wrap to a negative: v = 50000 gives 2500000000, read as
         -1794967296, which floorDiv turns into -438225 where plain division would give -438224. */
      put(&total_v, floorDiv((int32_t)((uint32_t)v * (uint32_t)v), 4096));
      active = 1;
    }
    if (total_v.full && total_n.full && total_acc.full) {
      int32_t v = take(&total_v), n = take(&total_n), acc = (int32_t)((uint32_t)take(&total_acc) + (uint32_t)v);
      if (n == 9999999)
        printf("%d\n", acc);
      else
        put(&total_n, n + 1), put(&total_acc, acc);
      active = 1;
    }
    for (unsigned k = 0; k < sizeof wires / sizeof wires[0]; k++) commit(wires[k]);
  }
  return 0;
}
