/* Scalar types and the boolean of the Orvo runtime and generated programs. */
#ifndef ORVO_COMMON_H
#define ORVO_COMMON_H

#include <stdint.h>

typedef uint8_t uint8;
typedef uint16_t uint16;
typedef int16_t int16;
typedef uint32_t uint32;
typedef int32_t int32;
typedef uint64_t uint64;
typedef float float32;

typedef enum { FALSE = 0, TRUE = 1 } myboolean;
typedef myboolean boolean;

#endif
