// oam2c: OAM text in, one C program out.
#include <iostream>

#include "oam2c/driver.h"
#include "oam2c/start_signals.h"
#include "syntax/fatal.h"

int main(int argc, char** argv) {
  oam2c::ignoreFileSizeSignal();
  try {
    return oam2c::run(argc, argv);
  } catch (const orvo::Fatal& e) {
    std::cout.flush();
    std::cerr << "ERROR: " << e.what() << '\n';
    return 1;
  }
}
