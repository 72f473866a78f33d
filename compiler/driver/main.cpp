// poamc: the Orvo compiler's entry point.
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "driver/file_names.h"
#include "driver/large_stack.h"
#include "driver/poamc_main.h"
#include "oam2c/start_signals.h"
#include "syntax/fatal.h"

namespace {

struct Run {
  std::string program;
  std::vector<std::string> words;
  // Starts as failure; a normal return of poamcMain is what turns it into 0.
  int status = 1;
};

void runPoamc(Run& run) {
  try {
    orvo::poamcMain(run.words);
    run.status = 0;
  } catch (const std::bad_alloc&) {
    // Flushes the output printed so far, so that it comes out ahead of the error message. This
    // handler must stay before the one for std::exception, the base class of std::bad_alloc.
    std::cout.flush();
    std::cerr << run.program << ": out of memory\n";
    run.status = 1;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << run.program << ": " << e.what() << "\n";
    run.status = 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  oam2c::ignoreFileSizeSignal();
  oam2c::defaultChildSignal();
  // With argc 0 there is no argv[0] to read, so a fixed name is used and the word list is empty.
  Run run{argc > 0 ? orvo::lastPathPart(argv[0]) : "poamc",
          std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)};
  // The lambda works on run by reference, and main reads the status after the call.
  orvo::onLargeStack([&] { runPoamc(run); });
  return run.status;
}
