/* Registers, stack pushes, exceptions, comparisons and assignment. */
#include <stdlib.h>
#include <string.h>
#include "engine.h"
#include "walk.h"

/* The library's own copies of the inline fast paths (for unoptimised code). */
SP inc_spn(uint32 n);
SP inc_sp(void);
void stackNeedAt(SP top, uint32 n);
void putRegisters(SP s, SP m, SP r, SP f, SP l);
void getRegisters(SP *s, SP *m, SP *r, SP *f, SP *l);

_Static_assert(sizeof(HEAP) == 8, "a cell is one 8-byte word");

uint64 pc;
SP sp, mp, rp, fp, slp;
SP spLimit, spSoftLimit;
uint16 currentStackException;
box_t *currentBox;
jmp_buf excJmp;

void noOp(void) {}

void (*clearBounds)(void) = noOp;

boolean pstreq(const char *a, uint32 alen, const char *b, uint32 blen) {
  return alen == blen && memcmp(a, b, alen) == 0;
}

/* One step of a comparison: two nodes alike so far (their parts pushed to
 * be compared next), the first less, or neither. */
typedef enum { ALIKE, LESS, OTHER } order_e;

/* The mark of the walk's items that compare two nodes' counts. */
static const char byCount[] = "count";

static order_e compareScalars(int32 x, int32 y) { return x == y ? ALIKE : x < y ? LESS : OTHER; }
static order_e compareCounts(uint32 x, uint32 y) { return x == y ? ALIKE : x < y ? LESS : OTHER; }

static order_e compareNodes(walk_t *w, HEAP *a, HEAP *b) {
  if (a == b) return ALIKE;
  if (!a || !b || a->tag != b->tag) return OTHER;
  switch (a->tag) {
    case TINT:
    case TCHAR:
    case TBOOL:
      return compareScalars(a[1].lv, b[1].lv);
    case TFLOAT:
      return a[1].fv == b[1].fv ? ALIKE : a[1].fv < b[1].fv ? LESS : OTHER;
    case TSTR: {
      uint32 na = (uint32)a[1].lv, nb = (uint32)b[1].lv;
      const signed char *x = (const signed char *)(a + 2), *y = (const signed char *)(b + 2);
      for (uint32 i = 0; i < na && i < nb; i++)
        if (x[i] != y[i]) return x[i] < y[i] ? LESS : OTHER;
      return compareCounts(na, nb);
    }
  }
  if (a->tag < TTUP) return OTHER;
  uint32 na = (uint32)a[1].lv, nb = (uint32)b[1].lv;
  /* The parts in order, then (when they differ) the counts: the shorter
   * is less. */
  if (na != nb) walkPush(w, (walkitem_t){.a = a[1], .b = b[1], .text = byCount});
  for (uint32 i = na < nb ? na : nb; i-- > 0;) walkPush(w, (walkitem_t){.a = a[2 + i], .b = b[2 + i]});
  return ALIKE;
}

/* Structural order: the first parts that differ decide, a shorter node
 * before a longer one it begins; values of different kinds are neither
 * equal nor less. */
boolean cmpPrim(HEAP *a, HEAP *b, boolean eq, boolean lt) {
  walk_t w = WALK_INIT;
  walkitem_t item = {.a.hp = a, .b.hp = b};
  order_e order = ALIKE;
  do {
    order = item.text ? compareCounts((uint32)item.a.lv, (uint32)item.b.lv) : compareNodes(&w, item.a.hp, item.b.hp);
  } while (order == ALIKE && walkPop(&w, &item));
  walkFree(&w);
  return order == ALIKE ? eq : order == LESS && lt;
}

void setException(int exc, HEAP v) {
  clearBounds();
  slp = fp = sp = 0;
  HEAP *node = mkCon(exc, 1);
  setHeap(v);
  memset(stack, 0, 4 * sizeof(STACK));
  stack[0].hp = node;
  sp = 4;
}

/* The heap has no room for an exception's node (wire regions took it):
 * the run cannot go on. */
static _Noreturn void heapExhausted(void) {
  HEAP node[3] = {{0}}, v;
  if (unboxedMode)
    node[0].lv = HeapOverflow - 7;
  else
    node[0].tag = TCON + HeapOverflow;
  v.hp = node;
  reportUnhandled(stderr, v, currentBox);
  exit(1);
}

void throwException(int exc) {
  static boolean making;
  if (exc == SoftStackOverflow) {
    spSoftLimit = spLimit;
    return;
  }
  if (exc == SoftHeapOverflow) {
    hpSoftLimit = hpLimit;
    return;
  }
  if (making) heapExhausted();
  /* Bounds first, so that making the exception cannot raise again. */
  clearBounds();
  if (currentBox && (uint32)(hp - heap) > currentBox->hpMax) currentBox->hpMax = (uint32)(hp - heap);
  hp = heap;
  HEAP unit;
  making = TRUE;
  unit.hp = mkTup(0);
  setException(unboxedMode ? exc - 7 : exc, unit);
  making = FALSE;
  if (!currentBox) {
    reportUnhandled(stderr, stack[0], NULL);
    exit(1);
  }
  longjmp(excJmp, 1);
}

static boolean inHeap(HEAP *p) { return (uintptr_t)p < (uintptr_t)hpLimit; }

/* The mark of the walk's items that assign one field (a: the field's cell,
 * b: its new value). */
static const char intoField[] = "field";

/* One node of an assignment: the fields of dest that lie in the heap take
 * source's, the nodes the others point to are assigned in turn; in the
 * order of the fields, the first pushed last. */
static void assignNode(walk_t *w, HEAP *dest, HEAP *source) {
  if (dest == source) return;
  if (!dest || !source || dest->tag != source->tag) walkThrow(w, InternalError);
  switch (dest->tag) {
    case TINT:
    case TCHAR:
    case TBOOL:
    case TFLOAT:
      dest[1] = source[1];
      return;
    case TSTR:
      if (dest[1].lv != source[1].lv) walkThrow(w, InternalError);
      memcpy(dest + 2, source + 2, (uint32)source[1].lv);
      return;
  }
  if (dest[1].lv != source[1].lv) walkThrow(w, InternalError);
  for (uint32 i = (uint32)dest[1].lv; i-- > 0;) {
    HEAP *field = dest + 2 + i;
    if (inHeap(field->hp))
      walkPush(w, (walkitem_t){.a.hp = field, .b = source[2 + i], .text = intoField});
    else
      walkPush(w, (walkitem_t){.a = *field, .b = source[2 + i]});
  }
}

void unsafeAssignment(HEAP *dest, HEAP *source) {
  if (dest == source) return;
  /* Unboxed values carry no tags to check the two layouts by. */
  if (unboxedMode) throwException(InternalError);
  walk_t w = WALK_INIT;
  walkitem_t item = {.a.hp = dest, .b.hp = source};
  do {
    if (item.text) {
      *item.a.hp = item.b;
      noteAssignment();
    } else {
      assignNode(&w, item.a.hp, item.b.hp);
    }
  } while (walkPop(&w, &item));
  walkFree(&w);
}

/* The exception of a stack top past a bound: the innermost stack bound's,
 * else StackOverflow past the hard limit; past the soft limit alone, the
 * soft limit is lifted. */
static void stackBeyond(uint64 next) {
  if (next <= spSoftLimit && next <= spLimit) return;
  if (currentStackException && next > spSoftLimit)
    throwException(currentStackException);
  else if (next > spLimit)
    throwException(StackOverflow);
  else
    throwException(SoftStackOverflow);
}

static void recordDepth(uint64 next) {
  if (currentBox && next > currentBox->spMax) currentBox->spMax = (uint32)next;
}

SP inc_spChecked(uint32 n) {
  uint64 next = (uint64)sp + n;
  sp = (SP)next;
  stackBeyond(next);
  recordDepth(next);
  return sp - n;
}

void stackNeedChecked(SP top, uint32 n) { stackBeyond((uint64)top + n); }

void stackNeedRecorded(SP top, uint32 n) {
  stackNeedAt(top, n);
  recordDepth((uint64)top + n);
}
