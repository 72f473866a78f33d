#include "driver/poamc_main.h"

#include <iostream>

#include "driver/args.h"
#include "driver/build_info.h"
#include "driver/compile_file.h"
#include "driver/file_names.h"
#include "driver/list_bytecode.h"
#include "driver/option_pragma.h"
#include "driver/parse_args.h"
#include "driver/read_file.h"
#include "printer/global_flag.h"
#include "syntax/fatal.h"
#include "syntax/state.h"

namespace orvo {

namespace {

void printBanner(const Args& args, const std::string& source) {
  std::cout << "--                                         -*- mode: outline; outline-regexp: \"\\-+\" -*-\n"
            << "-- Prototype Orvo Abstract Machine Compiler " << compilerRevision << buildDate << "\n";
  std::string options = showArgs(args);
  std::cout << "-- Options read: " << options << "\n"
            << "-- Filename is : " << source << "\n";
}

void setSwitches(const Args& args) {
  if (args.debug) setDebugSwitch();
  // The sense is inverted: the flag is set when tail calls are switched off.
  if (!args.tailCalls) TrafosAux::setGlobalFlag();
  if (args.zop_hack) {
    setHacksSwitch();
    std::cout << "-- Congrats: you enabled ZOP HACKS, this is a wise choice!\n";
  }
  if (args.vecdef_hack) {
    setVecdefHackSwitch();
    std::cout << "-- Hmmm, vecdef hacks have been enabled; vecdef now translates to just a mkVector (without calling "
                 "the init fct; .rax5 only)\n";
  }
  if (args.experimental) {
    setExperimentalSwitch();
    std::cout << "-- Hmmm, you enabled EXPERIMENTAL features, that's quite brave!\n";
  }
}

}  // namespace

std::string outputFileName(const std::string& source, bool bytecode) {
  return fileBaseName(source) + (bytecode ? ".boam" : ".oam");
}

void poamcMain(const std::vector<std::string>& words) {
  ParsedArgs parsed = parseArgs(words);
  // The version is shown through the usage text, whose header contains it, so this ends the run
  // before a file name is asked for.
  if (parsed.args.version) usageError({});
  if (parsed.nonOptions.empty()) fatal("No filename specified");
  const std::string source = parsed.nonOptions.front();
  Args named = parsed.args;
  named.filename = source;
  const std::string text = readTextFile(source);
  std::vector<PragmaEntry> pragmas = pragmaEntries(text);
  if (named.verbose && !pragmas.empty()) std::cout << "-- found these pragmas: " << showPragmas(pragmas) << "\n";
  const Args args = applyPragmaOptions(named, pragmas);
  if (args.verbose) printBanner(args, source);
  setSwitches(args);
  // The listing reads the file again by name, while compileFile gets the text already read.
  if (args.disassemble) listBytecode(source);
  else compileFile(source, text, outputFileName(source, args.bytecode), args);
}

}  // namespace orvo
