// Runs a step with a small limit on the size of the files the process
// writes: a write past it fails (EFBIG) as one on a full disk does.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace orvotest {

template <class F>
void withFileSizeLimit(rlim_t bytes, F f) {
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &small);
  f();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
}

}  // namespace orvotest
