/*
 * Measures a program's level, stops the run if it exceeds the request, and otherwise generates
 * code and its text. The check comes before code generation, and the measured level also decides
 * whether costs are computed.
 */
#include "driver/level_check.h"

#include <iostream>

#include "backend/oam_text.h"
#include "checks/module_level.h"
#include "codegen/program.h"
#include "syntax/fatal.h"

namespace orvo {

OrvoLevel levelCheck(const AbsSyn::AModule& typed, const Args& args) {
  OrvoLevel actual = AbsSyn::moduleLevel(typed, args.verbose ? &std::cerr : nullptr);
  OrvoLevel requested = args.compileLevel.level();
  // An equal level passes; only a higher one stops the run.
  if (actual > requested)
    fatal("PANIC: level of code is higher than required: " + showLevel(actual) + " actual, " + showLevel(requested) +
          " requested");
  return actual;
}

AMInstrs levelCheckAndCompile(const AbsSyn::AModule& typed, const Args& args) {
  OrvoLevel actual = levelCheck(typed, args);
  // ignoreLevel lifts only the limit on costs; the check above still applies.
  return compileProgram(typed, args.doCosts && (args.ignoreLevel || actual < OrvoLevel::PROrvo));
}

void showCompiledCode(const AMInstrs& code) { std::cout << showAMInstrs(amInstrTexts(), code) << "\n"; }

std::string outputText(const AMInstrs& code, const Args& args) {
  if (args.bytecode) fatal("byte code output is not available in this poamc; write OAM text instead");
  return instrText(code);
}

}  // namespace orvo
