/* The devices of the desktop target: input and output streams, the
 * program's arguments and environment, a clock and the exit code. A source
 * device keeps its value in the available slot of its wire. */
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include "descriptor.h"
#include "devices.h"

static STACK none(void) {
  STACK c;
  c.hp = NULL;
  return c;
}

static STACK deliver(wire_t *w, HEAP v) {
  w->available.value = v;
  w->availableFlag = TRUE;
  noteActivity();
  return v;
}

void deviceConsume(wire_t *w) { w->availableFlag = FALSE; }

int openInput(const char *path) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) {
    fprintf(stderr, "cannot open file '%s' for reading\n", path);
    exit(1);
  }
  return fd;
}

/* The files opened for output with their paths, so that a failed write can
 * name its device. */
typedef struct opened_output {
  FILE *f;
  const char *path;
  struct opened_output *next;
} opened_output_t;
static opened_output_t *openedOutputs;

FILE *openOutput(const char *path) {
  FILE *f = fopen(path, "w");
  opened_output_t *o = f ? malloc(sizeof *o) : NULL;
  if (!o) {
    fprintf(stderr, "cannot open file '%s' for writing\n", path);
    exit(1);
  }
  o->f = f;
  o->path = path;
  o->next = openedOutputs;
  openedOutputs = o;
  return f;
}

static const char *outputName(FILE *f) {
  if (f == stdout) return "std_out";
  if (f == stderr) return "std_err";
  for (opened_output_t *o = openedOutputs; o; o = o->next)
    if (o->f == f) return o->path;
  return "output";
}

/* One line naming the device and the reason of its failed write. */
static boolean reportedFailure(FILE *f, int err) {
  fprintf(stderr, "cannot write to '%s': %s\n", outputName(f), strerror(err ? err : EIO));
  return TRUE;
}

boolean flushFailed(FILE *f) {
  int before = errno;
  errno = 0;
  if (fflush(f) == 0 && !ferror(f)) return FALSE;
  return reportedFailure(f, errno ? errno : before);
}

boolean writeFailed(FILE *f) { return ferror(f) ? reportedFailure(f, errno) : FALSE; }

boolean outputsFlushFailed(void) {
  boolean failed = flushFailed(stdout);
  for (opened_output_t *o = openedOutputs; o; o = o->next) failed = flushFailed(o->f) || failed;
  return failed;
}

/* EndOfFile as a stream delivers it: boxed a constructor node (with the
 * empty tuple), unboxed the enumeration cell the input check reads. */
static HEAP endOfFile(void) {
  static HEAP node[5];
  HEAP v;
  if (unboxedMode) {
    v.hp = NULL;
    v.lv = 4 * EndOfFile + 1;
    return v;
  }
  node[0].tag = TCON + EndOfFile;
  node[1].lv = 1;
  node[2].hp = node + 3;
  node[3].tag = TTUP;
  node[4].lv = 0;
  v.hp = node;
  return v;
}

void streamInOpen(instream_t *s, wire_t *w, const char *type, uint32 cells, int fd, const char *name) {
  memset(s, 0, sizeof *s);
  s->w = w;
  s->name = name;
  s->type = type;
  s->cells = cells;
  if (cells) w->available.region = takeRegion(cells);
  s->scratch = malloc(sizeof(HEAP) * descriptorCells(type));
  if (!s->scratch) failAssertion("memory for an input stream");
  setTextSourceFile(&s->text, type, fd);
}

/* A value into the wire's region, in the layout of the mode. */
static HEAP place(instream_t *s, HEAP node) {
  HEAP *at = s->w->available.region;
  copyLimit = at ? at + s->cells : NULL;
  if (unboxedMode) return convertToUnboxed(&at, s->type, node);
  HEAP v;
  copyBoxed(&at, &v, node.hp);
  return v;
}

/* Unboxed values of a simple type have no room for an exception. */
static boolean carriesEndOfFile(instream_t *s) {
  return !unboxedMode || strchr("tsv", s->type[0]) != NULL;
}

/* The token of a value in a wrong format, which the reader skipped. */
static void reportSkipped(const instream_t *s) {
  const textin_t *t = &s->text;
  int shown = t->tokenLen < TOKEN_SHOWN ? (int)t->tokenLen : TOKEN_SHOWN;
  fprintf(stderr, "stream %s: skipped \"%.*s%s\": not a value of its type\n", s->name, shown, t->token,
          t->tokenLen > TOKEN_SHOWN ? "..." : "");
}

STACK streamInRead(instream_t *s) {
  wire_t *w = s->w;
  if (w->availableFlag) return w->available.value;
  if (s->endDelivered) return none();
  if (!s->atEnd) {
    HEAP root;
    root.hp = s->scratch;
    if (parseText(&s->text, &root)) return deliver(w, place(s, root));
    if (s->text.skipped) {
      reportSkipped(s);
      keepRunning(); /* the next value is read on */
      return none();
    }
    s->atEnd = TRUE;
    s->activitySeen = activityCount();
    if (carriesEndOfFile(s)) keepRunning();
    return none();
  }
  if (!carriesEndOfFile(s)) return none();
  /* The end is delivered once a whole super-step passed without activity. */
  if (activityCount() != s->activitySeen) {
    s->activitySeen = activityCount();
    keepRunning();
    return none();
  }
  s->endDelivered = TRUE;
  return deliver(w, endOfFile());
}

/* Output streams are buffered; a terminal's is flushed per value, every
 * other's before a read that would block, and at the end of the run. */
void streamOutOpen(outstream_t *s, wire_t *w, const char *type, FILE *f) {
  s->w = w;
  s->type = type;
  s->f = f;
  s->perValue = isatty(fileno(f)) ? TRUE : FALSE;
}

void streamOutWrite(outstream_t *s) {
  if (!s->w->availableFlag) return;
  errno = 0; /* the reason of a write that fails while printing */
  printLine(s->f, s->type, s->w->available.value);
  /* What follows a lost value would mislead: the run ends at the first
   * write that fails, at a flush or while the buffer fills. */
  if (s->perValue ? flushFailed(s->f) : writeFailed(s->f)) exit(1);
  deviceConsume(s->w);
}

/* A string node of the mode, kept by the device until its next value. */
static HEAP textValue(HEAP **kept, const char *text) {
  uint32 length = (uint32)strlen(text), head = unboxedMode ? 1 : 2;
  free(*kept);
  *kept = calloc(head + (length + 7) / 8, sizeof(HEAP));
  if (!*kept) failAssertion("memory for a text value");
  if (!unboxedMode) (*kept)[0].tag = TSTR;
  (*kept)[head - 1].lv = (int32)length;
  memcpy(*kept + head, text, length);
  HEAP v;
  v.hp = *kept;
  return v;
}

void textsOpen(textdev_t *d, wire_t *w, char **texts) {
  d->w = w;
  d->next = texts;
  d->kept = NULL;
}

STACK textsRead(textdev_t *d) {
  if (d->w->availableFlag) return d->w->available.value;
  if (!d->next || !*d->next) return none();
  return deliver(d->w, textValue(&d->kept, *d->next++));
}

void clockOpen(clockdev_t *d, wire_t *w) {
  d->w = w;
  gettimeofday(&d->start, NULL);
}

STACK clockRead(clockdev_t *d) {
  if (d->w->availableFlag) return d->w->available.value;
  when_t now;
  gettimeofday(&now, NULL);
  HEAP v;
  v.hp = NULL;
  v.lv = (int32)usecsBetween(&d->start, &now);
  if (!unboxedMode) {
    d->node[0].tag = TINT;
    d->node[1] = v;
    v.hp = d->node;
  }
  return deliver(d->w, v);
}

boolean exitWritten;

void exitWrite(int32 code) {
  exitCode = code;
  exitWritten = TRUE;
  runStopping = TRUE;
  nSchedules = schedules ? schedules : 1;
}

void exitOutput(wire_t *w) {
  if (!w->availableFlag) return;
  HEAP v = w->available.value;
  exitWrite(unboxedMode ? v.lv : (ISPTR(v) ? v.hp[1].lv : 0));
  deviceConsume(w);
}
