// The one exception type of orvoc: a message that ends the run with an exit
// status. It carries the exact text for standard error; only main catches it.
#pragma once

#include <stdexcept>
#include <string>

namespace orvoc {

class Stop : public std::runtime_error {
 public:
  explicit Stop(const std::string& text, int status = 1) : std::runtime_error(text), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

// Stops with text and the current errno as the exit status (1 when errno is 0).
[[noreturn]] void stopWithErrno(const std::string& text);

}  // namespace orvoc
