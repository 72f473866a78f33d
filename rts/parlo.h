/* Reader of typed values from text, built as boxed heap nodes. */
#ifndef ORVO_PARLO_H
#define ORVO_PARLO_H

#include "am.h"

#ifdef __cplusplus
extern "C" {
#endif

/* len states */
#define TEXT_ENDED (-1)
#define TEXT_FORMAT_ERROR (-2)
#define TEXT_EOF (-3)

/* The characters of a token that a skipped value shows. */
#define TOKEN_SHOWN 40

typedef struct {
  const char *type; /* the descriptor still to read */
  char ch;          /* the current character; 0 at the end */
  char *buff;
  int32 len;        /* characters in buff, or a state above */
  int32 pos;
  int32 fill;       /* characters in buff, kept while len holds a state */
  int fd;           /* -1 for a string source */
  /* The token being read: its first TOKEN_SHOWN characters and its length.
   * After a value in a wrong format its whole token is skipped (up to a
   * character of code 32 or less) and skipped is set until the next value. */
  char token[TOKEN_SHOWN];
  uint32 tokenLen;
  boolean skipped;
} textin_t;

/* Before a read of fd: when it would block, the program's output is
 * flushed, so that an answer is seen before the next question is read.
 * Nonzero when a flush failed (the stream keeps its error indicator). */
int flushBeforeRead(int fd);

void setTextSourceFile(textin_t *src, const char *type, int fd);
void setTextSourceString(textin_t *src, const char *type, const char *text, int32 len);
boolean parseText(textin_t *src, HEAP *dest);
HEAP parseSomeText(HEAP **free, textin_t *src);
boolean isTextEOF(textin_t *src);
boolean isTextClosed(textin_t *src);
void closeText(textin_t *src);

#ifdef __cplusplus
}
#endif

#endif
