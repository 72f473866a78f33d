// orvoc's command line: the source file, extra C and object files, the
// switches passed on to the translator and the values of the configuration keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvoc/keys.h"

namespace orvoc {

struct Options {
  std::optional<std::string> filename;  // the one ".orvo" file
  std::vector<std::string> cfiles;      // extra ".c" files, in the order given
  std::vector<std::string> ofiles;      // extra ".o" files, in the order given
  bool doam = false;
  bool lotsaspace = false;
  std::int64_t lots = 10000;
  std::int64_t mh = 0, mw = 0, ms = 0;  // 0: not passed on
  bool idebug = false;
  bool unboxed = false;  // boxed code unless -box
  bool unsafe = false;
  std::int64_t superstepSleepTime = 0;
  std::optional<std::string> arch, compiler;
  bool verbose = false, quiet = false;
  bool help = false;  // the scan stopped at a help option
  KeyValues keyValues;
  std::optional<std::string> orvocrc;

  // Verbose listings are printed only when -q is not given.
  bool verboseMode() const { return verbose && !quiet; }
};

// Reads the arguments after the program name from left to right; stops at
// the first help option. Throws Stop on a bad argument.
Options parseArgs(const std::vector<std::string>& words);

// The help text; program is the name as called.
std::string helpText(const std::string& program, std::int64_t lots);

}  // namespace orvoc
