/*
 * Hands a command to the shell with std::system, flushing std::cout first so that the echo comes
 * before the command's own output.
 */
#include "orvoc/run_command.h"

#include <cstdlib>
#include <iostream>

#include "orvoc/stop.h"

namespace orvoc {

void run(std::string command, bool quiet) {
  if (quiet)
    command += " > /dev/null";
  else
    std::cout << "-------\nlaunching: " << command << "\n";
  std::cout.flush();
  int status = std::system(command.c_str());
  if (status != 0) throw Stop("Command failed (" + std::to_string(status) + ")\n");
}

}  // namespace orvoc
