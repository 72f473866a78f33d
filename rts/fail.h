/* Internal: stops the program on a fault of the generated code. */
#ifndef ORVO_FAIL_H
#define ORVO_FAIL_H

_Noreturn void failAssertion(const char *what);

#endif
