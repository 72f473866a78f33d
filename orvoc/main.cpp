// orvoc: one command from an Orvo source file to an executable.
#include <cerrno>
#include <iostream>
#include <new>

#include "oam2c/start_signals.h"
#include "orvoc/orvoc_main.h"
#include "orvoc/stop.h"

int main(int argc, char** argv) {
  oam2c::ignoreFileSizeSignal();
  oam2c::defaultChildSignal();
  try {
    return orvoc::orvocMain(argc, argv);
  } catch (const orvoc::Stop& stop) {
    std::cout.flush();
    std::cerr << stop.what();
    return stop.status();
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "Can't alloc memory\n";
    return ENOMEM;
  }
}
