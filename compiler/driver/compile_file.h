// The compilation mode: one source file from text to output.
#pragma once

#include <string>

#include "driver/args.h"

namespace orvo {

void compileFile(const std::string& source, const std::string& outputFile, const Args& args);

}  // namespace orvo
