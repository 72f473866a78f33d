// The front end of a compilation: macro expansion and clean-up of the parsed
// program, with the dump that the options ask for.
#pragma once

#include "driver/args.h"
#include "syntax/absyn.h"

namespace orvo {

AbsSyn::AModule frontEnd(const Args& args, const AbsSyn::AModule& parsed);

}  // namespace orvo
