// The option pragma at the head of a source text, read and applied: a fatal
// error (an unknown option) is an expected end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/option_pragma.h"
#include "syntax/fatal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    orvo::applyPragmaOptions({}, orvo::pragmaEntries(std::string(reinterpret_cast<const char*>(data), size)));
  } catch (const orvo::Fatal&) {
  }
  return 0;
}
