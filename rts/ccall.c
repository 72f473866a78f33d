/* Conversions between values and C for the foreign-call stubs. */
#include <stdlib.h>
#include <string.h>
#include "ccall.h"
#include "descriptor.h"

/* Buffers handed to C, reused after eight more. */
static void *pool[8];
static unsigned poolNext;

/* A stub takes at most eight arguments and each needs at most one buffer, so eight slots keep all
   of a call's buffers alive until its function returns. */
static void *poolBuffer(size_t size) {
  unsigned i = poolNext++ % 8;
  free(pool[i]);
  /* Zeroed memory is relied on: it ends ccallString's copy and pads short strings and wide scalars
     in packAt. An empty request still gets one byte, so NULL means failure. */
  pool[i] = calloc(size ? size : 1, 1);
  if (!pool[i]) failAssertion("memory for a foreign call");
  return pool[i];
}

/* Boxed, the value sits behind the tag cell; a cell that is no pointer reads as 0. */
int32 ccallInt(HEAP v) { return unboxedMode ? v.lv : (ISPTR(v) ? v.hp[1].lv : 0); }
float32 ccallFloat(HEAP v) { return unboxedMode ? v.fv : (ISPTR(v) ? v.hp[1].fv : 0); }

/* A string value's bytes and length. */
static const char *stringBytes(HEAP v, uint32 *length) {
  *length = 0;
  if (!ISPTR(v)) return "";
  /* Boxed strings have a tag cell before the length; unboxed ones start with the length. */
  HEAP *n = unboxedMode ? v.hp : v.hp + 1;
  *length = (uint32)n[0].lv;
  return (const char *)(n + 1);
}

const char *ccallString(HEAP v) {
  uint32 length;
  const char *bytes = stringBytes(v, &length);
  char *s = poolBuffer(length + 1);
  memcpy(s, bytes, length);
  return s;
}

/* Field i of a tuple or vector value. */
static HEAP field(HEAP v, uint32 i, boolean vector) {
  if (!ISPTR(v)) return v;
  /* Boxed nodes have a tag and a count before the fields. Unboxed, only a vector has a count. */
  if (!unboxedMode) return v.hp[2 + i];
  return v.hp[(vector ? 1 : 0) + i];
}

/* Bytes of a descriptor: b c 1, i1 i2 i4 i8, f4 f8, s<n>, t<n>..., v<n>e. */
static size_t rawSize(const char **t) {
  char letter = descriptorLetter(t);
  uint32 n = descriptorNumber(t);
  size_t size = 0;
  switch (letter) {
    case 'b':
    case 'c':
      return 1;
    case 't':
      for (; n > 0; n--) size += rawSize(t);
      return size;
    case 'v':
      /* Packed data has no alignment gaps: v3t2i4c is 3 * (4 + 1) = 15 bytes. */
      return n * rawSize(t);
  }
  return n;
}

/* A scalar of n bytes from or into a C value of size bytes: a wider
 * descriptor gets the value's bytes and zeros, never more. */
static size_t scalarBytes(uint32 n, size_t size) { return n < size ? n : size; }

/* Must advance through bytes and descriptor exactly as rawSize does, since that sized the buffer. */
static void packAt(unsigned char **out, const char **t, HEAP v) {
  char letter = descriptorLetter(t);
  uint32 n = descriptorNumber(t);
  const char *element = *t;
  switch (letter) {
    case 'b':
    case 'c':
      *(*out)++ = (unsigned char)ccallInt(v);
      return;
    case 'i':
    case 'n': {
      int64_t x = ccallInt(v);
      int8_t x1 = (int8_t)x;
      int16_t x2 = (int16_t)x;
      int32_t x4 = (int32_t)x;
      /* Each width is copied from a variable of that width, so the bytes are right in either byte
         order. */
      memcpy(*out, n == 1 ? (void *)&x1 : n == 2 ? (void *)&x2 : n == 4 ? (void *)&x4 : (void *)&x,
             scalarBytes(n, sizeof x));
      break;
    }
    case 'f': {
      float f = ccallFloat(v);
      double d = f;
      memcpy(*out, n == 4 ? (void *)&f : (void *)&d, scalarBytes(n, sizeof d));
      break;
    }
    case 's': {
      uint32 length;
      const char *bytes = stringBytes(v, &length);
      /* In s5, "abc" is followed by two zeros and "abcdef" is cut to "abcde" with no terminator. */
      memcpy(*out, bytes, length < n ? length : n);
      break;
    }
    case 't':
      for (uint32 i = 0; i < n; i++) packAt(out, t, field(v, i, FALSE));
      return;
    case 'v':
      /* The descriptor is rewound for each element, as one element descriptor serves them all. */
      for (uint32 i = 0; i < n; i++) {
        *t = element;
        packAt(out, t, field(v, i, TRUE));
      }
      /* With no elements the loop never read the element descriptor, so it is passed over here. */
      if (n == 0) descriptorSkip(t);
      return;
  }
  *out += n;
}

void *ccallPack(const char *type, HEAP v) {
  const char *t = type;
  /* Sizing walks the copy t, leaving type at the start for packing. */
  unsigned char *buffer = poolBuffer(rawSize(&t)), *out = buffer;
  packAt(&out, &type, v);
  return buffer;
}

HEAP ccallFromInt(int tag, int64_t x) {
  HEAP v;
  v.hp = NULL;
  v.lv = (int32)x;
  /* Boxed, v.lv is read for the node before v.hp overwrites the same cell. */
  if (!unboxedMode) v.hp = tag == TBOOL ? mkBool(v.lv) : tag == TCHAR ? mkChar(v.lv) : mkInt(v.lv);
  return v;
}

HEAP ccallFromFloat(double x) {
  HEAP v;
  v.hp = NULL;
  v.fv = (float32)x;
  if (!unboxedMode) v.hp = mkFloat(v.fv);
  return v;
}

HEAP ccallFromString(const char *s) {
  HEAP v;
  /* A NULL result from C becomes the empty string. */
  v.hp = mkStr(s ? s : "", s ? (uint32)strlen(s) : 0);
  return v;
}

static HEAP unpackAt(const unsigned char **in, const char **t) {
  char letter = descriptorLetter(t);
  uint32 n = descriptorNumber(t);
  switch (letter) {
    case 'b':
    case 'c':
      return ccallFromInt(letter == 'b' ? TBOOL : TCHAR, (signed char)*(*in)++);
    case 'i':
    case 'n': {
      int8_t x1;
      int16_t x2;
      int32_t x4;
      int64_t x8 = 0;
      void *to = n == 1 ? (void *)&x1 : n == 2 ? (void *)&x2 : n == 4 ? (void *)&x4 : (void *)&x8;
      memcpy(to, *in, scalarBytes(n, sizeof x8));
      *in += n;
      /* Narrow integers are sign-extended: the i1 byte 0xFF gives -1. An i8 keeps only its low 32
         bits in ccallFromInt. */
      return ccallFromInt(TINT, n == 1 ? x1 : n == 2 ? x2 : n == 4 ? x4 : x8);
    }
    case 'f': {
      float f = 0;
      double d = 0;
      memcpy(n == 4 ? (void *)&f : (void *)&d, *in, scalarBytes(n, sizeof d));
      *in += n;
      return ccallFromFloat(n == 4 ? f : d);
    }
    case 's': {
      HEAP v;
      v.hp = mkStr((const char *)*in, n);
      *in += n;
      return v;
    }
    case 't':
    case 'v': {
      /* The node first, its fields filled in as they are read: a vector of
       * any length takes no room on the C stack. */
      const char *element = *t;
      HEAP v;
      v.hp = letter == 'v' ? mkVec(n) : mkTup(n);
      /* Fields are stored directly, not with setHeap, because building a nested node redirects
         heapNextField. */
      HEAP *fields = !unboxedMode ? v.hp + 2 : letter == 'v' ? v.hp + 1 : v.hp;
      for (uint32 i = 0; i < n; i++) {
        if (letter == 'v') *t = element;
        fields[i] = unpackAt(in, t);
      }
      if (letter == 'v' && n == 0) descriptorSkip(t);
      return v;
    }
  }
  *in += n;
  HEAP none;
  none.hp = NULL;
  return none;
}

HEAP ccallUnpack(const char *type, const void *bytes) {
  const unsigned char *in = bytes;
  /* NULL is accepted only for the empty tuple, which reads no bytes. */
  if (!in && !(type[0] == 't' && type[1] == '0')) throwException(InternalError);
  return unpackAt(&in, &type);
}
