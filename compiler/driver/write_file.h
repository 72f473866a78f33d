// Writing a whole output file.
#pragma once

#include <string>

namespace orvo {

// Creates or replaces the file; stops with "cannot write <name>" on failure.
void writeFile(const std::string& name, const std::string& text);

}  // namespace orvo
