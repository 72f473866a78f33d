/* A million Collatz walks, the sum of their step counts. */
#include <stdint.h>
#include <stdio.h>

static int32_t steps(int32_t n) {
  int32_t acc = 0;
  while (n != 1) {
    n = n % 2 == 0 ? n / 2 : 3 * n + 1;
    acc++;
  }
  return acc;
}

int main(void) {
  uint32_t acc = 0;
  for (int32_t k = 1000000; k > 0; k--) acc += (uint32_t)steps(k % 100000 + 1);
  printf("%d\n", (int32_t)acc);
  return 0;
}
