/*
 * Computes an upper bound on the heap cells of a value by recursion over its type, for the boxed
 * or unboxed layout chosen in settings. A part without a bound makes the whole type unbounded, so
 * -1 is passed up at once.
 */
#include "oam2c/ubsize.h"

#include <algorithm>

#include "oam2c/log.h"

namespace oam2c {

namespace {

// Sizes add up in 64 bits; anything beyond int32 counts as unbounded.
int64_t bounded(int64_t n) { return n > INT32_MAX ? -1 : n; }

int64_t sizeofType2(const TypeRef& t, int depth) {
  if (!t) return -1;
  int64_t boxed = settings.unboxed ? 0 : 1;
  switch (t->tag) {
    case TINT: case TFLOAT: case TWORD: case TCHAR: case TBOOL: return 2 * boxed;
    // Four characters count as one cell here: size 5 gives 2, plus 1, plus 1 more when boxed.
    case TSTRING: return t->size < 0 ? -1 : (t->size + 3) / 4 + boxed + 1;
    case TLIST: case TVECT: {
      int64_t e = sizeofType2(t->sub[0], depth + 1), n = t->size;
      if (n < 0 || e < 0) return -1;
      if (t->tag == TVECT) return bounded(n + e * n + boxed + 1);
      // Three integers in a list take 12 + 2 + 6 = 20 cells boxed and 6 unboxed.
      return bounded(boxed ? 4 * n + 2 + e * n : 2 * n + e * n);
    }
    case TTUPLE: {
      int64_t sum = t->size + 2 * boxed;
      for (const TypeRef& c : t->sub) {
        int64_t s = sizeofType2(c, depth + 1);
        if (s < 0) return -1;
        // Checked after each field, so the running sum stays within int32.
        sum = bounded(sum + s);
        if (sum < 0) return -1;
      }
      return sum;
    }
    case TUNION: {
      // A recursive union would never end, so the depth stops it.
      if (depth > 20) {
        infoLog("sizeofType(..) - recursed too deep, so assuming unbounded recursive type..");
        return -1;
      }
      int64_t tag = settings.unboxed && wrapsInUnion(t->u) > 1 ? 1 : 0, largest = 0;
      for (const UnionC* c : t->u->constrs) {
        int64_t s = sizeofType2(normalizeGen(c->type, t->sub, nullptr), depth + 1);
        if (s < 0) return -1;
        // Any constructor may occur, so the largest one counts.
        largest = std::max(largest, tag + s);
      }
      return largest;
    }
    case TARG: fatalLog("unexpected type in size");
    case TUNKNOWN: return -1;
  }
  return -1;
}

}  // namespace

int sizeofType(const TypeRef& t) { return static_cast<int>(sizeofType2(t, 0)); }

}  // namespace oam2c
