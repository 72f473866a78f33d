// Runs one command text through the shell.
#pragma once

#include <string>

namespace orvoc {

// Echoes the command on standard output unless quiet (quiet sends the
// command's own standard output to /dev/null), runs it, and throws Stop
// when it returns a status other than 0.
void run(std::string command, bool quiet);

}  // namespace orvoc
