#include "driver/level_check.h"

#include <iostream>

#include "checks/module_level.h"
#include "syntax/fatal.h"

namespace orvo {

void levelCheck(const AbsSyn::AModule& typed, const Args& args) {
  OrvoLevel actual = AbsSyn::moduleLevel(typed, args.verbose ? &std::cerr : nullptr);
  OrvoLevel requested = args.compileLevel.level();
  if (actual > requested)
    fatal("PANIC: level of code is higher than required: " + showLevel(actual) + " actual, " + showLevel(requested) +
          " requested");
}

}  // namespace orvo
