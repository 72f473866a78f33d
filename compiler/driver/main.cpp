// poamc: the Orvo compiler's entry point.
#include <pthread.h>

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "driver/file_names.h"
#include "driver/poamc_main.h"
#include "syntax/fatal.h"

namespace {

// Every phase recurses over the tree, so a deeply nested program needs a
// deep stack: the run gets a thread with a stack far above the usual limit.
constexpr size_t runStackSize = size_t{1} << 30;

struct Run {
  std::string program;
  std::vector<std::string> words;
  int status = 1;
};

void* runPoamc(void* data) {
  Run& run = *static_cast<Run*>(data);
  try {
    orvo::poamcMain(run.words);
    run.status = 0;
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << run.program << ": out of memory\n";
    run.status = 1;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << run.program << ": " << e.what() << "\n";
    run.status = 1;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Run run{argc > 0 ? orvo::lastPathPart(argv[0]) : "poamc",
          std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)};
  pthread_attr_t attr;
  pthread_t thread;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    started =
        pthread_attr_setstacksize(&attr, runStackSize) == 0 && pthread_create(&thread, &attr, runPoamc, &run) == 0;
    pthread_attr_destroy(&attr);
  }
  if (started)
    pthread_join(thread, nullptr);
  else
    runPoamc(&run);  // no such stack to be had: run with the usual one
  return run.status;
}
