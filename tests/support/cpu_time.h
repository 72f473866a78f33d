// Processor time of the test process, for time bounds that a busy machine
// does not break.
#pragma once

#include <ctime>

namespace orvotest {

class CpuTimer {
 public:
  CpuTimer() : start_(std::clock()) {}
  double seconds() const { return static_cast<double>(std::clock() - start_) / CLOCKS_PER_SEC; }

 private:
  std::clock_t start_;
};

}  // namespace orvotest
