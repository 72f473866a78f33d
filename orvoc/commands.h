// The command texts of the three steps: compiler, translator, C compiler.
#pragma once

#include <string>

#include "orvoc/options.h"
#include "orvoc/settings.h"

namespace orvoc {

// base is the source file's name without ".orvo", directories kept.
std::string poamcCommand(const Settings& settings, const std::string& base);
// From here on base is the name in the current directory.
std::string oam2cCommand(const Settings& settings, const Options& options, const std::string& base);
std::string ccCommand(const Settings& settings, const Options& options, const std::string& base, bool withStubs);

}  // namespace orvoc
