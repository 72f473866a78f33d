// The command line of oam2c: the option scan into the settings, the help
// text, and the names of the input, the output and the configuration
// directory.
#pragma once

#include <string>

namespace oam2c {

// The macro description file of this run's mode in the directory dir.
std::string macroFile(const std::string& dir);

// Reads the options into settings and settles the file names; false when
// help was asked for (the help text has been printed).
bool processArgs(int argc, const char* const* argv);

}  // namespace oam2c
