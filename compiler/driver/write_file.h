// Writing a whole output file.
#pragma once

#include <string>

namespace orvo {

// Creates or replaces the file, which changes only once the whole text is
// written. A failure leaves it as it was and stops with the error of the
// failed operation, as a failed read does ("hello.oam: hPutStr: resource
// exhausted (No space left on device)").
void writeFile(const std::string& name, const std::string& text);

}  // namespace orvo
