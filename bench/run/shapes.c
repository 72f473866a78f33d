/* Shapes of a tagged union in arrays of three, summed by a fold. */
#include <stdint.h>
#include <stdio.h>

/* Builds a million overlapping triples of shapes and sums their areas from last to first, the
   index modulo 3 choosing the kind of shape. */
typedef struct {
  enum { UNIT, SQUARE, RECT } tag;
  int32_t a, b;
} shape_t;

static int32_t area(shape_t s) {
  switch (s.tag) {
    case UNIT: return 1;
    case SQUARE: return s.a * s.a;
    default: return s.a * s.b;
  }
}

static shape_t shape(int32_t i) {
  if (i % 3 == 0) return (shape_t){UNIT, 0, 0};
  if (i % 3 == 1) return (shape_t){SQUARE, i % 100, 0};
  return (shape_t){RECT, i % 7, i % 11};
}

int main(void) {
  /* Unsigned, since the squares alone add up to about 3.28 billion, past INT32_MAX. */
  uint32_t acc = 0;
  for (int32_t k = 1000000; k > 0; k--) {
    shape_t v[3] = {shape(k), shape(k + 1), shape(k + 2)};
    for (int i = 2; i >= 0; i--) acc += (uint32_t)area(v[i]);
  }
  printf("%d\n", (int32_t)acc);
  return 0;
}
