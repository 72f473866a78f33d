// poamc: the Orvo compiler's entry point.
#include <iostream>
#include <string>
#include <vector>

#include "driver/file_names.h"
#include "driver/poamc_main.h"
#include "syntax/fatal.h"

int main(int argc, char** argv) {
  std::string program = argc > 0 ? orvo::lastPathPart(argv[0]) : "poamc";
  try {
    orvo::poamcMain(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    return 0;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << program << ": " << e.what() << "\n";
    return 1;
  }
}
