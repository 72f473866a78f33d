// Source text through the whole of poamc after reading, as a plain
// "poamc prog.orvo" takes it: the front end, type checking, the checks, code
// generation, the OAM text and the stub file, on as large a stack. A fatal
// error is an expected end, anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/stub_file.h"
#include "driver/front_end.h"
#include "driver/large_stack.h"
#include "driver/level_check.h"
#include "driver/parse_args.h"
#include "frontend/parser.h"
#include "syntax/fatal.h"
#include "typing/global_decls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const orvo::Args args = orvo::parseArgs({}).args;
  const std::string source(reinterpret_cast<const char*>(data), size);
  orvo::onLargeStack([&] {
    try {
      AbsSyn::AModule front = orvo::frontEnd(args, Parser::parseSource(source));
      const auto checked = Typing::t_global_decls(args.floatIndex, front, false);
      orvo::outputText(orvo::levelCheckAndCompile(checked.inSource, args), args);
      orvo::stubFileText(front);
    } catch (const orvo::Fatal&) {
    }
  });
  return 0;
}
