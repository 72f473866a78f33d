// OAM text through oam2c's reader: a fatal error is an expected end.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "oam2c/parse.h"
#include "syntax/fatal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    oam2c::parse(in);
  } catch (const orvo::Fatal&) {
  }
  return 0;
}
