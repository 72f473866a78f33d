// The byte-code listing mode: the sections of a ".boam" file, each under
// its heading, every entry numbered from 0 within its section.
#pragma once

#include <string>

namespace orvo {

// Prints the listing of the file on standard output as the file is read, so
// a malformed file ends the run after everything before the fault.
void listBytecode(const std::string& file);

}  // namespace orvo
