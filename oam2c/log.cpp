#include "oam2c/log.h"

#include <iostream>

#include "syntax/fatal.h"

namespace oam2c {

Settings settings;

void infoLog(const std::string& text) { std::cout << text << '\n'; }

void warnLog(const std::string& text) {
  if (!settings.quiet) std::cerr << "WARNING: " << text << '\n';
}

void fatalLog(const std::string& text) { orvo::fatal(text); }

}  // namespace oam2c
