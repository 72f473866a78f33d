/* The printed form of values, the same in both modes: integers and words in
 * decimal, floats in the shortest form that reads back, true and false,
 * characters and strings as they are, a tuple as its components one after
 * another, a vector <<a, b>>, a list [a, b], a constructor (Name a b) or Name. */
#include <stdlib.h>
#include <string.h>
#include "descriptor.h"
#include "engine.h"
#include "walk.h"

extern const char *getConName(uint16 c) __attribute__((weak));

/* The fewest digits that read back; whole numbers below 1e9 without an
 * exponent. */
void printFloat(FILE *f, float32 v) {
  char buf[32];
  int digits = 1;
  for (; digits < 9; digits++) {
    snprintf(buf, sizeof buf, "%.*g", digits, (double)v);
    if (strtof(buf, NULL) == v) break;
  }
  double magnitude = v < 0 ? -(double)v : (double)v;
  for (int whole = 1; magnitude < 1e9 && magnitude >= 10 && whole < 9; whole++, magnitude /= 10)
    if (digits <= whole) digits = whole + 1;
  snprintf(buf, sizeof buf, "%.*g", digits, (double)v);
  fputs(buf, f);
}

static void printString(FILE *f, const char *bytes, int32 length) {
  fwrite(bytes, 1, length > 0 ? (size_t)length : 0, f);
}

static const char *constructorName(int n) {
  const char *name = NULL;
  if (n >= USER_CONSTRUCTORS_OFFSET && getConName)
    name = getConName((uint16)(n - USER_CONSTRUCTORS_OFFSET));
  else
    name = builtinExceptionName(n);
  return name ? name : "?";
}

/* The boxed list constructors are the numbers 0 ("[]") and 1 (":"). */
enum { NIL = 0, CONS = 1 };

static void pushValue(walk_t *w, HEAP v) { walkPush(w, (walkitem_t){.a = v}); }
static void pushText(walk_t *w, const char *text) { walkPush(w, (walkitem_t){.text = text}); }

/* The parts of a node, the first on top, with the separator between them. */
static void pushParts(walk_t *w, HEAP *parts, int32 count, const char *separator) {
  for (int32 i = count; i-- > 0;) {
    pushValue(w, parts[i]);
    if (i) pushText(w, separator);
  }
}

/* One node: simple values print at once, the parts of the others go on the
 * walk between their opening (printed now) and closing texts. */
static void printNode(FILE *f, walk_t *w, HEAP v) {
  HEAP *n = v.hp;
  if (!ISPTR(v)) return;
  switch (n->tag) {
    case TINT:
      fprintf(f, "%d", n[1].lv);
      return;
    case TCHAR:
      fputc(n[1].lv, f);
      return;
    case TBOOL:
      fputs(n[1].lv ? "true" : "false", f);
      return;
    case TFLOAT:
      printFloat(f, n[1].fv);
      return;
    case TSTR:
      printString(f, (const char *)(n + 2), n[1].lv);
      return;
    case TTUP:
      pushParts(w, n + 2, n[1].lv, "");
      return;
    case TVECTOR:
      fputs("<<", f);
      pushText(w, ">>");
      pushParts(w, n + 2, n[1].lv, ", ");
      return;
    case TCON + NIL:
    case TCON + CONS: {
      /* The elements along the tail, pushed in their order and then turned
       * round, so that the first is on top. */
      fputc('[', f);
      pushText(w, "]");
      uint32 count = 0, at = w->count;
      for (HEAP l = v; ISPTR(l) && l.hp->tag == TCON + CONS; l = l.hp[3]) {
        if (count++) pushText(w, ", ");
        pushValue(w, l.hp[2]);
      }
      for (uint32 lo = at, hi = w->count; hi > lo + 1; lo++, hi--) SWAP(walkitem_t, w->items[lo], w->items[hi - 1]);
      return;
    }
  }
  if (n->tag < TCON) return;
  const char *name = constructorName(n->tag - TCON);
  if (n[1].lv == 0) {
    fputs(name, f);
    return;
  }
  fprintf(f, "(%s ", name);
  pushText(w, ")");
  pushParts(w, n + 2, n[1].lv, " ");
}

void printBoxed(FILE *f, HEAP v) {
  walk_t w = WALK_INIT;
  walkitem_t item = {.a = v};
  do {
    if (item.text)
      fputs(item.text, f);
    else
      printNode(f, &w, item.a);
  } while (walkPop(&w, &item));
  walkFree(&w);
}

/* Unboxed values carry no tags: the descriptor tells the layout. */
static void printAt(FILE *f, const char **t, HEAP v) {
  char letter = descriptorLetter(t);
  uint32 n = descriptorNumber(t);
  const char *element = *t;
  switch (letter) {
    case 'i':
    case 'w':
      fprintf(f, "%d", v.lv);
      return;
    case 'c':
      fputc(v.lv, f);
      return;
    case 'b':
      fputs(v.lv ? "true" : "false", f);
      return;
    case 'f':
      printFloat(f, v.fv);
      return;
    case 's':
      if (ISPTR(v)) printString(f, (const char *)(v.hp + 1), v.hp[0].lv);
      return;
    case 't':
      for (uint32 i = 0; i < n; i++) printAt(f, t, ISPTR(v) ? v.hp[i] : v);
      return;
    case 'v':
      fputs("<<", f);
      for (int32 i = 0; ISPTR(v) && i < v.hp[0].lv; i++) {
        if (i) fputs(", ", f);
        *t = element;
        printAt(f, t, v.hp[1 + i]);
      }
      fputs(">>", f);
      break;
    case 'l':
      fputc('[', f);
      for (const char *sep = ""; ISPTR(v); v = v.hp[1], sep = ", ") {
        fputs(sep, f);
        *t = element;
        printAt(f, t, v.hp[0]);
      }
      fputc(']', f);
      break;
    default:
      return;
  }
  *t = element;
  descriptorSkip(t);
}

void printUnboxed(FILE *f, const char *type, HEAP v) { printAt(f, &type, v); }

void printValue(FILE *f, const char *type, HEAP v) {
  if (unboxedMode)
    printUnboxed(f, type, v);
  else
    printBoxed(f, v);
}

void printLine(FILE *f, const char *type, HEAP v) {
  printValue(f, type, v);
  boolean text = unboxedMode ? (type[0] == 's' || type[0] == 'c')
                             : (ISPTR(v) && (v.hp->tag == TSTR || v.hp->tag == TCHAR));
  if (!text) fputc('\n', f);
}

HEAP showValue(const char *type, HEAP v) {
  char *text = NULL;
  size_t length = 0;
  FILE *f = open_memstream(&text, &length);
  if (!f) throwException(HeapOverflow);
  printValue(f, type, v);
  fclose(f);
  HEAP s;
  s.hp = mkStr(text, (uint32)length);
  free(text);
  return s;
}
