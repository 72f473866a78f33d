/*
 * Holds the process's one Settings object and routes report lines by it: infoOnStderr picks the
 * stream, quiet drops warnings, and counts need verbose as well.
 */
#include "oam2c/log.h"

#include <iostream>

#include "syntax/fatal.h"

namespace oam2c {

Settings settings;

void infoLog(const std::string& text) { (settings.infoOnStderr ? std::cerr : std::cout) << text << '\n'; }

void warnLog(const std::string& text) {
  if (!settings.quiet) std::cerr << "WARNING: " << text << '\n';
}

void countLog(int64_t count, const std::string& what) {
  if (!chatty()) return;
  std::string line = "\t";
  line += std::to_string(count);
  line += ' ';
  line += what;
  infoLog(line);
}

void fatalLog(const std::string& text) { orvo::fatal(text); }

}  // namespace oam2c
