// orvoc's configuration file, read with and without a known installation:
// a Stop (a value naming an unknown prefix) is an expected end.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "orvoc/orvocrc.h"
#include "orvoc/stop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::optional<std::string>& prefix : {std::optional<std::string>("/opt/orvo"), std::optional<std::string>()}) {
    std::istringstream in(text);
    try {
      orvoc::readOrvocrc(in, prefix);
    } catch (const orvoc::Stop&) {
    }
  }
  return 0;
}
