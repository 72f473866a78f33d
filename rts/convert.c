/* Boxed nodes, as the value reader builds them, to the unboxed layout, by
 * their descriptor: simple values in the cell; a string its length and
 * bytes; a tuple its fields (none: the empty tuple); a vector its count and
 * elements. Nodes go below copyLimit. */
#include <string.h>
#include "descriptor.h"
#include "devices.h"

static HEAP convertAt(HEAP **at, const char **t, HEAP *node) {
  const char *start = *t;
  char letter = descriptorLetter(t);
  uint32 n = descriptorNumber(t);
  HEAP v;
  v.hp = NULL;
  if (!node) {
    *t = start;
    descriptorSkip(t);
    return v;
  }
  switch (letter) {
    case 's': {
      uint32 length = (uint32)node[1].lv;
      v.hp = copyReserve(at, 1 + (length + 7) / 8);
      memcpy(v.hp, node + 1, sizeof(HEAP) * (1 + (length + 7) / 8));
      return v;
    }
    case 't':
      if (n == 0) {
        v.hp = (HEAP *)1;
        return v;
      }
      v.hp = copyReserve(at, n);
      for (uint32 i = 0; i < n; i++) v.hp[i] = convertAt(at, t, node[2 + i].hp);
      return v;
    case 'v': {
      const char *element = *t;
      v.hp = copyReserve(at, 1 + n);
      v.hp[0].lv = (int32)n;
      for (uint32 i = 0; i < n; i++) {
        *t = element;
        v.hp[1 + i] = convertAt(at, t, node[2 + i].hp);
      }
      *t = element;
      descriptorSkip(t);
      return v;
    }
  }
  return node[1];
}

HEAP convertToUnboxed(HEAP **at, const char *type, HEAP node) { return convertAt(at, &type, node.hp); }
