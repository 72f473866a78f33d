// One run of the translator, from the command line to the finished output.
#pragma once

#include "oam2c/parse.h"

namespace oam2c {

// The exit status of the run; errors stop it with orvo::Fatal.
int run(int argc, const char* const* argv);

// The steps of a run between reading and writing, under the settings. The
// instructions filtered, with their unions and (boxed) strings read; the
// constants taken out of them for "nix".
InstrList analyse(InstrList& instructions);
// The tables of functions, strings (unboxed) and boxes, which writing the
// program with make (writer.h) reads.
void prepare(InstrList& instructions);

}  // namespace oam2c
