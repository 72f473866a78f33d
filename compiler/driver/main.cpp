// poamc: the Orvo compiler's entry point.
#include <iostream>

#include "syntax/fatal.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  try {
    return 0;
  } catch (const orvo::Fatal& e) {
    std::cerr << "poamc: " << e.what() << "\n";
    return 1;
  }
}
