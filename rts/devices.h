/* The runtime's top layer: devices and the run loop, above wires and boxes
 * (wires.h, through the umbrella am.h). It owns the devices of the desktop
 * target for the I/O macros of generated programs (streams, the program's
 * arguments and environment, a clock, the exit code: devices.c), the value
 * reader (parlo.h) and its nodes in the unboxed layout (convert.c), the
 * foreign-call stubs (ccall.h), the start and end of a run and the verify
 * blocks (run.c), and the debug dumps (dump.c, with the switch quiet).
 * A source device's read gives its wire's available value, reading the next
 * one (blocking) when none is available; a sink's write prints or takes the
 * committed value and consumes it. */
#ifndef ORVO_DEVICES_H
#define ORVO_DEVICES_H

#include "am.h"
#include "parlo.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  wire_t *w;
  const char *name; /* the stream's, for messages */
  const char *type; /* the value descriptor */
  uint32 cells;     /* the wire's region */
  HEAP *scratch;    /* the reader's boxed nodes */
  textin_t text;
  boolean atEnd, endDelivered;
  uint32 activitySeen;
} instream_t;

typedef struct {
  wire_t *w;
  const char *type;
  FILE *f;
  boolean perValue; /* a terminal sees each value as it is written */
} outstream_t;

/* Arguments or environment entries: each once, as a string. */
typedef struct {
  wire_t *w;
  char **next;
  HEAP *kept;
} textdev_t;

typedef struct {
  wire_t *w;
  when_t start;
  HEAP node[2];
} clockdev_t;

int openInput(const char *path);
FILE *openOutput(const char *path);
/* Flushes an output; when it or an earlier write to it failed, reports that
 * on standard error ("cannot write to 'std_out': No space left on device")
 * and gives TRUE. */
boolean flushFailed(FILE *f);
/* The same without flushing: whether a write to the output has failed. */
boolean writeFailed(FILE *f);
/* flushFailed of standard output and of every file opened for output. */
boolean outputsFlushFailed(void);
void deviceConsume(wire_t *w);

void streamInOpen(instream_t *s, wire_t *w, const char *type, uint32 cells, int fd, const char *name);
STACK streamInRead(instream_t *s);
void streamOutOpen(outstream_t *s, wire_t *w, const char *type, FILE *f);
void streamOutWrite(outstream_t *s);
void textsOpen(textdev_t *d, wire_t *w, char **texts);
STACK textsRead(textdev_t *d);
void clockOpen(clockdev_t *d, wire_t *w);
STACK clockRead(clockdev_t *d);
void exitOutput(wire_t *w);
/* The exit device written: its code becomes the run's status and the run
 * stops (exitWritten, until runStart clears it). */
extern boolean exitWritten;
void exitWrite(int32 code);

/* The unboxed layout of boxed reader nodes, by their descriptor. */
HEAP convertToUnboxed(HEAP **at, const char *type, HEAP node);

/* Debug output; dumps print only when quiet is off. */
extern boolean quiet;
void dumpException(FILE *f, HEAP exc);
void debugException(HEAP exc);
void dumpBox(FILE *f, box_t *b);

/* The program's start and end, for its main (which defines exitCode and
 * arguments). */
extern int exitCode;
extern char **arguments;
void engineInit(void);
void engineRun(void);
void output(void);
void runStart(char **argv, boolean unboxed);
/* Commits what was written, reports an unhandled exception; the status. */
int runFinish(void);
void verifyStart(void);
void verifyEnd(uint32 heapWords, uint32 stackCells);

#ifdef __cplusplus
}
#endif

#endif
