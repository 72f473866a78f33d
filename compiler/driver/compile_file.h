// The compilation mode: one source file from text to output.
#pragma once

#include <string>

#include "driver/args.h"

namespace orvo {

// text is the source file's contents, read once by the caller; with the C
// preprocessor step the preprocessor reads the file itself.
void compileFile(const std::string& source, const std::string& text, const std::string& outputFile,
                 const Args& args);

}  // namespace orvo
