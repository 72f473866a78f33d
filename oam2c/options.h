// The command line of oam2c: the option scan into the settings, the help
// text, and the names of the input, the output and the configuration
// directory.
#pragma once

namespace oam2c {

// Reads the options into settings and settles the file names; false when
// help was asked for (the help text has been printed).
bool processArgs(int argc, const char* const* argv);

}  // namespace oam2c
