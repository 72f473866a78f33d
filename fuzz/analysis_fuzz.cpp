// Source text through the resource-analysis path as "poamc -r prog.orvo"
// takes it: the front end, type checking and the analysis driver, which
// prints the analysis input (closed here) and spawns nothing. A fatal error
// is an expected end, anything else is a fault. The path leaves its
// substitution, lifted functions, dependency groups and fresh-name counters
// in the process-wide state; each input empties them after its run, so the
// next starts as a run does and an input's state is not counted as held at
// its end (libFuzzer runs an input that ends with more blocks than it found
// again, under a leak check). The switches stay off: -r sets none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/compile_main.h"
#include "driver/front_end.h"
#include "driver/large_stack.h"
#include "driver/parse_args.h"
#include "driver/tc_dumps.h"
#include "frontend/parser.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "typing/global_decls.h"

namespace {

void resetProcessState() {
  orvo::set_tsubst({});
  orvo::setFinalSubst({});
  orvo::setLiftedFcts({});
  orvo::setSCCs({});
  orvo::resetFreshNameCountersForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const orvo::Args args = orvo::parseArgs({"-r"}).args;
  const std::string source(reinterpret_cast<const char*>(data), size);
  orvo::onLargeStack([&] {
    try {
      AbsSyn::AModule front = orvo::frontEnd(args, Parser::parseSource(source));
      const Typing::GlobalTcResult checked = Typing::t_global_decls(args.floatIndex, front, false);
      const orvo::TypeEnvs envs = orvo::typeEnvs(args, checked);
      orvo::compileMain(args, "fuzz.orvo", orvo::analysisTypeEnv(envs, orvo::finalSubst(checked)), checked.groups,
                        checked.program, orvo::finalSubst(checked));
    } catch (const orvo::Fatal&) {
    }
  });
  resetProcessState();
  return 0;
}
