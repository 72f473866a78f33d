/* The printed form of values, the same in both modes: integers in decimal,
 * words and nats in decimal without sign, floats in the shortest form that
 * reads back, true and false, characters and strings as they are, a tuple
 * as its components one after another, a vector <<a, b>>, a list [a, b], a
 * constructor (Name a b) or Name. */
#include <stdlib.h>
#include <string.h>
#include "descriptor.h"
#include "engine.h"
#include "walk.h"

extern const char *getConName(uint16 c) __attribute__((weak));
/* The descriptor of a user constructor's fields, a tuple ("t1a0"). */
extern const char *getConFields(uint16 c) __attribute__((weak));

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

static const char *constructorFields(int n) {
  const char *fields =
      n >= USER_CONSTRUCTORS_OFFSET && getConFields ? getConFields((uint16)(n - USER_CONSTRUCTORS_OFFSET)) : NULL;
  return fields ? fields : "";
}

/* The boxed list constructors are the numbers 0 ("[]") and 1 (":"). */
enum { NIL = 0, CONS = 1 };

/* What the type variables "a0", "a1", ... of a union's constructor fields
 * stand for: each argument's descriptor with the arguments it was written
 * under. A print keeps those it makes in a chain and frees them at its end. */
typedef struct typeargs_s {
  struct typeargs_s *made;
  uint32 count;
  struct {
    const char *type;
    const struct typeargs_s *args;
  } arg[];
} typeargs_t;

typedef struct {
  walk_t walk;
  typeargs_t *made;
} print_t;

static void freeArgs(print_t *p) {
  while (p->made) {
    typeargs_t *next = p->made->made;
    free(p->made);
    p->made = next;
  }
}

/* A part to print: a value under its descriptor ("": unknown), or a text. */
static void pushValue(print_t *p, HEAP v, const char *type, const typeargs_t *args) {
  walkPush(&p->walk, (walkitem_t){.a = v, .type = type, .args = args});
}
static void pushText(print_t *p, const char *text) { walkPush(&p->walk, (walkitem_t){.text = text}); }

/* The descriptor behind the type variables at type. */
static const char *resolved(const char *type, const typeargs_t **args) {
  while (*type == 'a') {
    const char *t = type + 1;
    uint32 k = descriptorNumber(&t);
    if (!*args || k >= (*args)->count) return "";
    type = (*args)->arg[k].type;
    *args = (*args)->arg[k].args;
  }
  return type;
}

/* The element descriptor of a list or vector descriptor ("" for another). */
static const char *elementType(const char *type, char kind) {
  if (*type != kind) return "";
  type++;
  descriptorNumber(&type);
  return type;
}

/* Turns round what was pushed from at on, so that the first is on top. */
static void turnRound(walk_t *w, uint32 at) {
  for (uint32 lo = at, hi = w->count; hi > lo + 1; lo++, hi--) SWAP(walkitem_t, w->items[lo], w->items[hi - 1]);
}

/* The parts of a node, the first on top, with the separator between them;
 * fields, when a tuple descriptor, gives their types. */
static void pushParts(print_t *p, HEAP *parts, int32 count, const char *separator, const char *fields,
                      const typeargs_t *args) {
  boolean typed = *fields == 't';
  if (typed) fields++, descriptorNumber(&fields);
  uint32 at = p->walk.count;
  for (int32 i = 0; i < count; i++) {
    if (i) pushText(p, separator);
    typed = typed && *fields;
    pushValue(p, parts[i], typed ? fields : "", args);
    typed = typed && descriptorSkip(&fields);
  }
  turnRound(&p->walk, at);
}

/* The arguments of a union descriptor "(Name:args)", written under args. */
static const typeargs_t *unionArgs(print_t *p, const char *type, const typeargs_t *args) {
  const char *colon = strchr(type, ':'), *close = strchr(type, ')');
  if (*type != '(' || !colon || (close && close < colon)) return NULL;
  const char *t = colon + 1;
  uint32 count = 0;
  for (const char *s = t; *s && *s != ')' && descriptorSkip(&s);) count++;
  typeargs_t *made = malloc(sizeof(typeargs_t) + sizeof made->arg[0] * count);
  if (!made) {
    freeArgs(p);
    walkThrow(&p->walk, HeapOverflow);
  }
  made->made = p->made;
  p->made = made;
  made->count = count;
  for (uint32 i = 0; i < count; i++) {
    made->arg[i].type = t;
    made->arg[i].args = args;
    descriptorSkip(&t);
  }
  return made;
}

/* One node: simple values print at once, the parts of the others go on the
 * walk between their opening (printed now) and closing texts. Words and
 * nats ("w", "n") print without sign. */
static void printNode(FILE *f, print_t *p, HEAP v, const char *type, const typeargs_t *args) {
  HEAP *n = v.hp;
  if (!ISPTR(v)) return;
  type = resolved(type, &args);
  switch (n->tag) {
    case TINT:
      if (*type == 'w' || *type == 'n')
        fprintf(f, "%u", (uint32)n[1].lv);
      else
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
      pushParts(p, n + 2, n[1].lv, "", type, args);
      return;
    case TVECTOR: {
      fputs("<<", f);
      pushText(p, ">>");
      const char *element = elementType(type, 'v');
      for (int32 i = n[1].lv; i-- > 0;) {
        pushValue(p, n[2 + i], element, args);
        if (i) pushText(p, ", ");
      }
      return;
    }
    case TCON + NIL:
    case TCON + CONS: {
      /* The elements along the tail, pushed in their order and then turned
       * round, so that the first is on top. */
      fputc('[', f);
      pushText(p, "]");
      const char *element = elementType(type, 'l');
      uint32 count = 0, at = p->walk.count;
      for (HEAP l = v; ISPTR(l) && l.hp->tag == TCON + CONS; l = l.hp[3]) {
        if (count++) pushText(p, ", ");
        pushValue(p, l.hp[2], element, args);
      }
      turnRound(&p->walk, at);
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
  pushText(p, ")");
  const char *fields = constructorFields(n->tag - TCON);
  pushParts(p, n + 2, n[1].lv, " ", *type == '(' ? fields : "", unionArgs(p, type, args));
}

void printBoxed(FILE *f, const char *type, HEAP v) {
  print_t p = {WALK_INIT, NULL};
  walkitem_t item = {.a = v, .type = type};
  do {
    if (item.text)
      fputs(item.text, f);
    else
      printNode(f, &p, item.a, item.type, item.args);
  } while (walkPop(&p.walk, &item));
  walkFree(&p.walk);
  freeArgs(&p);
}

/* Unboxed values carry no tags: the descriptor tells the layout. */
static void printAt(FILE *f, const char **t, HEAP v) {
  char letter = descriptorLetter(t);
  uint32 n = descriptorNumber(t);
  const char *element = *t;
  switch (letter) {
    case 'i':
      fprintf(f, "%d", v.lv);
      return;
    case 'w':
    case 'n':
      fprintf(f, "%u", (uint32)v.lv);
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
    printBoxed(f, type, v);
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
