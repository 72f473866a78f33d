// Source text through the front end, as "poamc -a --nt --nc" takes it and on
// as large a stack: a fatal error is an expected end, anything else is a
// fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/front_end.h"
#include "driver/large_stack.h"
#include "driver/parse_args.h"
#include "frontend/parser.h"
#include "syntax/fatal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const orvo::Args args = orvo::parseArgs({"-a", "--nt", "--nc"}).args;
  const std::string source(reinterpret_cast<const char*>(data), size);
  orvo::onLargeStack([&] {
    try {
      orvo::frontEnd(args, Parser::parseSource(source));
    } catch (const orvo::Fatal&) {
    }
  });
  return 0;
}
