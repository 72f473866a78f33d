// The one exception type of the compiler: an internal or user error that ends
// the run. It carries the exact text; only the program's main catches it.
#pragma once

#include <stdexcept>
#include <string>

namespace orvo {

class Fatal : public std::runtime_error {
 public:
  explicit Fatal(const std::string& text) : std::runtime_error(text) {}
};

// Stops the run with the given text.
[[noreturn]] inline void fatal(const std::string& text) { throw Fatal(text); }

}  // namespace orvo
