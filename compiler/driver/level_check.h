// The level step of a compilation: the program must stay within the
// requested language level; then the program's code.
#pragma once

#include <string>

#include "backend/am_instr.h"
#include "driver/args.h"
#include "syntax/absyn.h"

namespace orvo {

// Stops with "PANIC: level of code is higher than required: A actual, R
// requested" when the program's level is above the requested one. With
// verbose, the level of every box, constant and function goes to standard
// error. Returns the program's level.
OrvoLevel levelCheck(const AbsSyn::AModule& typed, const Args& args);

// The level check, then the program's code; costs are computed when asked
// for and the level is below PROrvo (or levels are ignored).
AMInstrs levelCheckAndCompile(const AbsSyn::AModule& typed, const Args& args);
// The code as one line on standard output: "[i1,i2,...]".
void showCompiledCode(const AMInstrs& code);
// The output file's text: OAM text (byte code is refused for now).
std::string outputText(const AMInstrs& code, const Args& args);

}  // namespace orvo
