// Processor time of the test process, for time bounds that a busy machine
// does not break.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <ctime>

namespace orvotest {

class CpuTimer {
 public:
  CpuTimer() : start_(std::clock()) {}
  double seconds() const { return static_cast<double>(std::clock() - start_) / CLOCKS_PER_SEC; }

 private:
  std::clock_t start_;
};

// The processor time of the process's children that it has waited for.
inline double childSeconds() {
  rusage use;
  getrusage(RUSAGE_CHILDREN, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The least processor time of a few runs of f: a figure that another
// process's load hardly moves, for comparing two sizes.
template <class F>
double bestSeconds(F f, int runs = 3) {
  double best = 0;
  for (int i = 0; i < runs; ++i) {
    CpuTimer timer;
    f();
    double s = timer.seconds();
    if (i == 0 || s < best) best = s;
  }
  return best;
}

// Whether seconds(n) is linear from a quarter of n to n: four times the size
// takes four times as long on any load, quadratic work sixteen, and eight
// leaves a loaded machine its headroom over the slack.
template <class F>
::testing::AssertionResult linearFromAQuarter(F seconds, int64_t n, double slack = 0.05) {
  const double small = seconds(n / 4), large = seconds(n);
  if (large < 8 * small + slack) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << small << " s for " << n / 4 << ", then " << large << " s for " << n;
}

}  // namespace orvotest
