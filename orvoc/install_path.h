// Where this driver is installed, found from its own executable.
#pragma once

#include "orvoc/orvocrc.h"

namespace orvoc {

// The directory above the executable's directory, made absolute and free of
// links (the executable's own as well), is the installation when share/orvocrc below it can be read; verbose mode prints
// both on standard error.
Installation checkInstallPath(int argc, char** argv, bool verbose);

}  // namespace orvoc
