// The level step of a compilation: the program must stay within the
// requested language level.
#pragma once

#include "driver/args.h"
#include "syntax/absyn.h"

namespace orvo {

// Stops with "PANIC: level of code is higher than required: A actual, R
// requested" when the program's level is above the requested one. With
// verbose, the level of every box, constant and function goes to standard
// error.
void levelCheck(const AbsSyn::AModule& typed, const Args& args);

}  // namespace orvo
