// The chain writes the translator's C program (the base name with ".c") and
// the stub file into the current directory; an extra C file that is one of
// them would be overwritten before the C compiler reads it.
#pragma once

#include <string>

#include "orvoc/options.h"

namespace orvoc {

// Stops when an extra C file names a file the chain writes for base.
void refuseGeneratedInputs(const Options& options, const std::string& base, const std::string& stubFile);

}  // namespace orvoc
