/* Reads one value at a time from text by a type descriptor:
 * b c f i, s<n> w<n>, t<n> and n descriptors, v<n> and one descriptor. */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include "descriptor.h"
#include "parlo.h"

#define BUFFER_SIZE 1000

/* The blank in ch stands for a character already consumed, since readers step past ch first. For a
   file descriptor fill is 0, so the first nextChar reads a block. */
static void start(textin_t *s, const char *type, char *buff, int32 len, int fd) {
  s->type = type;
  s->ch = ' ';
  s->buff = buff;
  s->len = s->fill = len;
  s->pos = 0;
  s->fd = fd;
  s->tokenLen = 0;
  s->skipped = FALSE;
}

void setTextSourceFile(textin_t *s, const char *type, int fd) {
  start(s, type, malloc(BUFFER_SIZE), 0, fd);
}

/* The text is borrowed, not copied: it must outlive the source, and the -1 keeps closeText from
   freeing it. */
void setTextSourceString(textin_t *s, const char *type, const char *text, int32 len) {
  start(s, type, (char *)text, len, -1);
}

boolean isTextEOF(textin_t *s) { return s->len == TEXT_EOF; }
boolean isTextClosed(textin_t *s) { return s->fd < 0; }

void closeText(textin_t *s) {
  if (s->fd >= 0) {
    if (s->fd != 0) close(s->fd);
    free(s->buff);
    s->buff = NULL;
  }
  s->fd = -1;
  s->len = TEXT_ENDED;
  s->fill = 0;
  s->ch = 0;
}

int flushBeforeRead(int fd) {
  struct pollfd ready = {fd, POLLIN, 0};
  /* A zero timeout only asks whether input is waiting. If not, the coming read may block, so
     pending output such as a prompt is flushed first. */
  if (poll(&ready, 1, 0) == 1) return 0;
  return fflush(NULL);
}

static boolean ended(textin_t *s) { return s->len == TEXT_ENDED || s->len == TEXT_EOF; }

/* A state other than a format error replaces the count; the error stays
 * until the value is done. */
static void setLen(textin_t *s, int32 len) {
  if (s->len != TEXT_FORMAT_ERROR || len < 0) s->len = len;
}

/* The current character as part of the token, when it is not white. */
static void keep(textin_t *s) {
  if ((unsigned char)s->ch <= 32) return;
  if (s->tokenLen < TOKEN_SHOWN) s->token[s->tokenLen] = s->ch;
  if (s->tokenLen < UINT32_MAX) s->tokenLen++;
}

static void nextChar(textin_t *s) {
  keep(s);
  if (s->pos < s->fill) {
    s->ch = s->buff[s->pos++];
    return;
  }
  /* A zero ch is what stops the digit loops and skipToken once no input is left. */
  s->ch = 0;
  if (s->fd < 0 || !s->buff) {
    s->fill = 0;
    setLen(s, TEXT_ENDED);
    return;
  }
  flushBeforeRead(s->fd);
  ssize_t n = read(s->fd, s->buff, BUFFER_SIZE);
  s->fill = n > 0 ? (int32)n : 0;
  s->pos = 0;
  setLen(s, n == 0 ? TEXT_EOF : n < 0 ? TEXT_ENDED : (int32)n);
  if (n > 0) s->ch = s->buff[s->pos++];
}

static void skipWhite(textin_t *s) {
  /* Steps before testing, so the character that ended the previous value is dropped: in 12 7 the
     blank after 12 is still in ch when the second number starts. */
  do nextChar(s);
  while ((signed char)s->ch <= 32 && s->len > 0);
  s->tokenLen = 0;
}

/* The rest of the token a format error stopped in. */
static void skipToken(textin_t *s) {
  while ((unsigned char)s->ch > 32) nextChar(s);
  s->skipped = TRUE;
}

static boolean acceptChar(textin_t *s, char c) {
  if (s->ch != c) return FALSE;
  nextChar(s);
  return TRUE;
}

static boolean formatError(textin_t *s) {
  /* An ended source keeps its state, so input cut off inside a value is not reported as badly
     formed. */
  if (s->len >= 0) s->len = TEXT_FORMAT_ERROR;
  return FALSE;
}

/* A number ends at white space, a control character or the end. */
static boolean terminated(textin_t *s) {
  return (signed char)s->ch <= 32 ? TRUE : formatError(s);
}

static boolean readSign(textin_t *s) {
  if (acceptChar(s, '-')) return TRUE;
  /* Only one sign is taken: +-5 fails in readDigits at the minus. */
  acceptChar(s, '+');
  return FALSE;
}

static boolean isDigit(char c) { return c >= '0' && c <= '9'; }

/* Decimal digits into a wrapping 32-bit number; FALSE without a digit. */
static boolean readDigits(textin_t *s, uint32 *value) {
  if (!isDigit(s->ch)) return formatError(s);
  while (isDigit(s->ch)) {
    *value = *value * 10 + (uint32)(s->ch - '0');
    nextChar(s);
  }
  return TRUE;
}

static boolean readInt(textin_t *s, HEAP *cell) {
  skipWhite(s);
  boolean negative = readSign(s);
  uint32 v = 0;
  if (!readDigits(s, &v)) return FALSE;
  /* Negating the unsigned value avoids signed overflow: for -2147483648 v is 2147483648, and 0u -
     v gives the same bits, the smallest int32. */
  cell->lv = (int32)(negative ? 0u - v : v);
  return terminated(s);
}

static boolean readFloat(textin_t *s, HEAP *cell) {
  skipWhite(s);
  boolean negative = readSign(s);
  if (!isDigit(s->ch)) return formatError(s);
  /* All digits gather in v while scale counts the power of ten still owed: 12.5e1 gives v 125 and
     scale -1, then 0 after the exponent, hence 125. */
  double v = 0;
  int64_t scale = 0;
  while (isDigit(s->ch)) {
    v = v * 10 + (s->ch - '0');
    nextChar(s);
  }
  if (acceptChar(s, '.'))
    for (; isDigit(s->ch); scale--) {
      v = v * 10 + (s->ch - '0');
      nextChar(s);
    }
  if (acceptChar(s, 'e') || acceptChar(s, 'E')) {
    boolean negExp = readSign(s);
    int64_t e = 0;
    if (!isDigit(s->ch)) return formatError(s);
    /* Further digits are consumed but ignored once e reaches 100000, so a long exponent cannot
       overflow it. */
    for (; isDigit(s->ch); nextChar(s))
      if (e < 100000) e = e * 10 + (s->ch - '0');
    scale += negExp ? -e : e;
  }
  /* The value under- or overflows long before these counts. */
  for (; scale > 0 && v != 0 && v <= 1e300; scale--) v *= 10;
  for (; scale < 0 && v != 0; scale++) v /= 10;
  /* Scale left over means the first loop stopped above 1e300, as for 1e400; the product overflows
     to infinity, which the float keeps. */
  if (scale > 0 && v != 0) v = 1e300 * 1e300;
  cell->fv = (float32)(negative ? -v : v);
  return terminated(s);
}

static boolean acceptWord(textin_t *s, const char *word) {
  for (; *word; word++)
    if (!acceptChar(s, *word)) return formatError(s);
  return TRUE;
}

static boolean readBool(textin_t *s, HEAP *cell) {
  skipWhite(s);
  boolean t = s->ch == 't';
  if (!acceptWord(s, t ? "true" : "false")) return FALSE;
  cell->lv = t;
  return terminated(s);
}

/* n characters, white space included; a text cut short is zero-filled. */
static boolean readBytes(textin_t *s, char *to, uint32 n) {
  memset(to, 0, n);
  for (uint32 i = 0; i < n; i++) {
    /* Stepping first drops the one character that ended a number before: 5 abc read as i then s3
       gives abc. */
    nextChar(s);
    if (ended(s)) return FALSE;
    to[i] = s->ch;
  }
  return TRUE;
}

static HEAP *node(HEAP **free, uint16 tag, uint32 cells) {
  HEAP *n = *free;
  *free += cells;
  memset(n, 0, sizeof(HEAP) * cells);
  n[0].tag = tag;
  return n;
}

static boolean parseValue(HEAP **free, textin_t *s, HEAP *root);

/* The components of a tuple or the elements of a vector. */
static boolean parseFields(HEAP **free, textin_t *s, HEAP *n, uint32 count, boolean same) {
  const char *element = s->type;
  for (uint32 i = 0; i < count; i++) {
    /* Each element rereads the same descriptor; after the last one the cursor stands behind it. A
       tuple's cursor just moves on. */
    if (same) s->type = element;
    if (!parseValue(free, s, &n[2 + i])) return FALSE;
  }
  return TRUE;
}

static boolean parseValue(HEAP **free, textin_t *s, HEAP *root) {
  HEAP *n;
  uint32 count;
  root->hp = NULL;
  char letter = descriptorLetter(&s->type);
  switch (letter) {
    case 'i':
    case 'n':
      n = node(free, TINT, 2);
      root->hp = n;
      return readInt(s, &n[1]);
    case 'f':
      n = node(free, TFLOAT, 2);
      root->hp = n;
      return readFloat(s, &n[1]);
    case 'b':
      n = node(free, TBOOL, 2);
      root->hp = n;
      return readBool(s, &n[1]);
    case 'c': {
      nextChar(s);
      if (ended(s)) return FALSE;
      n = node(free, TCHAR, 2);
      n[1].lv = (signed char)s->ch;
      root->hp = n;
      return TRUE;
    }
    case 's':
      count = descriptorNumber(&s->type);
      n = node(free, TSTR, 2 + (count + 7) / 8);
      n[1].lv = (int32)count;
      root->hp = n;
      return readBytes(s, (char *)(n + 2), count);
    case 'w': {
      count = descriptorNumber(&s->type);
      unsigned char bytes[4] = {0};
      uint32 v = 0;
      boolean complete = TRUE;
      for (uint32 i = 0; i < count && complete; i++) {
        complete = readBytes(s, (char *)bytes, 1);
        /* The first byte is the most significant: bytes 1 and 2 give 258. Beyond four bytes only
           the last four remain. */
        v = (v << 8) | bytes[0];
      }
      n = node(free, TINT, 2);
      n[1].lv = (int32)v;
      root->hp = n;
      return complete;
    }
    case 't':
    case 'v': {
      boolean vector = letter == 'v';
      count = descriptorNumber(&s->type);
      n = node(free, vector ? TVECTOR : TTUP, 2 + count);
      n[1].lv = (int32)count;
      root->hp = n;
      /* With no element to parse, nothing would move the cursor past the element's descriptor, and
         a following tuple component would start at the wrong letter. */
      if (vector && count == 0) return descriptorSkip(&s->type) ? TRUE : formatError(s);
      return parseFields(free, s, n, count, vector);
    }
  }
  return formatError(s);
}

HEAP parseSomeText(HEAP **free, textin_t *s) {
  HEAP root;
  if (!parseValue(free, s, &root) || s->len == TEXT_FORMAT_ERROR) root.hp = NULL;
  return root;
}

boolean parseText(textin_t *s, HEAP *dest) {
  const char *type = s->type;
  /* On entry dest->hp must point at room for all of the value's nodes; it is then overwritten by
     the root, or NULL on failure. */
  HEAP *free = dest->hp;
  s->skipped = FALSE;
  if (s->len == TEXT_FORMAT_ERROR) s->len = s->fill; /* reading goes on after a bad value */
  if (ended(s)) {
    dest->hp = NULL;
    return FALSE;
  }
  *dest = parseSomeText(&free, s);
  /* Parsing moved the descriptor cursor; putting it back lets the next call read another value of
     the same type. */
  s->type = type;
  if (!dest->hp && s->len == TEXT_FORMAT_ERROR) skipToken(s);
  return dest->hp != NULL;
}
