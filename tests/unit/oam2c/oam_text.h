// Helpers of the translator's tests: OAM text read from a string, and an
// instruction list shown one line per instruction.
#pragma once

#include <sstream>
#include <string>

#include "oam2c/parse.h"

namespace oam2ctest {

inline oam2c::InstrList read(const std::string& text) {
  std::istringstream in(text);
  return oam2c::parse(in);
}

inline std::string show(const oam2c::InstrList& list) {
  std::string out;
  for (const oam2c::Instr& in : list) out += oam2c::dumpOpcode(in) + "\n";
  return out;
}

}  // namespace oam2ctest
