// One run of the translator, from the command line to the finished output.
#pragma once

namespace oam2c {

// The exit status of the run; errors stop it with orvo::Fatal.
int run(int argc, const char* const* argv);

}  // namespace oam2c
