// The translator's three report channels and its process-wide settings.
#pragma once

#include <cstdint>
#include <string>

namespace oam2c {

struct Settings {
  bool verbose = false;
  bool quiet = false;
  bool doam = false;
  bool idebug = false;
  bool unboxed = true;
  bool unsafe = false;
  bool banner = true;  // off with -nb
  std::string arch = "nix";
  std::string compiler = "gcc";
  int32_t minHeapSize = -1;  // -1: no minimum given
  int32_t minWireSize = -1;
  int32_t minStackSize = -1;
  int64_t superstepSleepTime = 0;
  std::string inFileName, outFileName, configPath;
  // The program goes to standard output: the info lines must not mix into it.
  bool infoOnStderr = false;
};

// Set by the option scan, read everywhere else.
extern Settings settings;

// Whether progress messages and listings are shown (-v without -q).
inline bool chatty() { return settings.verbose && !settings.quiet; }

// A line on standard output (standard error while the program goes there),
// whatever the other settings.
void infoLog(const std::string& text);
// "WARNING: " and the text on standard error, unless quiet.
void warnLog(const std::string& text);
// With -v: a tab, the count, a blank and what was counted.
void countLog(int64_t count, const std::string& what);
// Ends the run: main writes "ERROR: " and the text and exits with status 1.
[[noreturn]] void fatalLog(const std::string& text);

}  // namespace oam2c
