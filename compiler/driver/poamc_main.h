// One run of poamc over its command-line words (without the program name):
// options, option pragma, banner, process-wide switches, then the chosen mode.
#pragma once

#include <string>
#include <vector>

namespace orvo {

void poamcMain(const std::vector<std::string>& words);

// The output file of a compilation: the source's base name with ".boam"
// for byte code, else ".oam", in the current directory.
std::string outputFileName(const std::string& source, bool bytecode);

}  // namespace orvo
