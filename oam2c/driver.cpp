/*
 * Takes one run from the command line to the finished C text. After processArgs has filled the
 * global settings that the later steps share, run loads the configuration and parses the input
 * into a list of instructions. That list is rewritten in place by analyse, which also hands back
 * the constants taken out of it. A dump run prints both lists and stops there; otherwise prepare
 * builds its tables from the rewritten list, and writeProgram, which needs those tables, comes
 * last.
 */
#include "oam2c/driver.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "oam2c/boxes.h"
#include "oam2c/build_info.h"
#include "oam2c/cconsts.h"
#include "oam2c/filter.h"
#include "oam2c/functions.h"
#include "oam2c/io.h"
#include "oam2c/log.h"
#include "oam2c/macros.h"
#include "oam2c/options.h"
#include "oam2c/parse.h"
#include "oam2c/replace_file.h"
#include "oam2c/typing.h"
#include "oam2c/util_unix.h"
#include "oam2c/writer.h"

namespace oam2c {

namespace {

void progress(const std::string& text) {
  if (chatty()) infoLog(text);
}

void loadConfig() {
  const Settings& s = settings;
  loadMacros(macroFile(s.configPath));
  // The architecture name is part of the file name, so "nix" reads arch_io_nix.txt from the config
  // folder.
  loadIO(s.configPath + "/arch_io_" + s.arch + ".txt");
}

InstrList readInput() {
  const std::string& name = settings.inFileName;
  progress("Parsing <" + name + ">...");
  std::ifstream in(name, std::ios::binary);
  if (!in) fatalLog("Unable to read file <" + name + ">");
  InstrList instructions = parse(in);
  // A folder opens, and its read fails like any other.
  if (in.bad()) fatalLog("Unable to read file <" + name + ">");
  return instructions;
}

const char* yesNo(bool b) { return b ? "TRUE" : "FALSE"; }

// The C text goes to a file beside the output, which takes its place once
// complete: an error found while writing leaves no truncated output.
void writeProgram(const InstrList& instructions, const InstrList& constants) {
  const Settings& s = settings;
  std::ofstream file;
  bool toStdout = s.outFileName == "/dev/stdout";
  std::optional<ReplacementFile> replacement;
  if (!toStdout) {
    replacement.emplace(s.outFileName);
    if (!replacement->error()) file.open(replacement->tempName(), std::ios::binary | std::ios::trunc);
    if (!file) fatalLog("Unable to create file <" + s.outFileName + ">");
  }
  std::ostream& out = toStdout ? std::cout : file;
  std::string path;
  if (!getFullPath(path, s.inFileName)) warnLog("Can't find full path to <" + s.inFileName + ">");
  out << "/*\n * compiler.date = " << buildDate << "\n * arch = " << s.arch << "\n * compiler = " << s.compiler
      << "\n * unboxed = " << yesNo(s.unboxed) << "\n * debug = " << yesNo(s.idebug) << "\n */\n\n";
  make(out, path, instructions, constants);
  // Buffered text may fail to reach the disk only now, so flush and close come before the stream's
  // state is tested.
  out.flush();
  if (!toStdout) file.close();
  // The commit is tried only if all the text was written, so a failed write never replaces an
  // existing output file.
  if (!out || (replacement && replacement->commit())) fatalLog("Unable to write file <" + s.outFileName + ">");
}

}  // namespace

// The filter goes first because the later steps read the list it leaves. Boxed strings are read
// here, while unboxed ones wait in prepare until initFunctions has run. For an architecture other
// than "nix" the returned list is empty.
InstrList analyse(InstrList& instructions) {
  filter(instructions);
  initUnions(instructions);
  if (!settings.unboxed) initStrings(instructions);
  return settings.arch == "nix" ? initConstants(instructions) : InstrList();
}

void prepare(InstrList& instructions) {
  initFunctions(instructions);
  if (chatty()) dumpFunctions();
  if (settings.unboxed) initStrings(instructions);
  initBoxes(instructions);
  if (chatty()) {
    dumpBoxes();
    dumpWires();
    infoLog("Compiling to <" + settings.outFileName + ">...");
  }
}

int run(int argc, const char* const* argv) {
  if (!processArgs(argc, argv)) return 0;
  // With the C text on standard output, messages must go elsewhere or they would mix with it. A
  // dump run writes no C text and keeps the flag off.
  settings.infoOnStderr = !settings.doam && settings.outFileName == "/dev/stdout";
  const Settings& s = settings;
  if (s.banner) {
    infoLog("oam2c - Orvo abstract machine code to C translator");
    infoLog("built " + std::string(buildDate));
  }
  progress("Loading target architecture config from <" + s.configPath + "/>");
  loadConfig();
  if (s.unboxed) warnLog("Generating unboxed code - use '-nub' option if problems");
  InstrList instructions = readInput();
  progress("Analysing Oam...");
  InstrList constants = analyse(instructions);
  // Stops before prepare and writeProgram, so a dump neither creates nor replaces the output file.
  if (s.doam) {
    if (!s.quiet) infoLog("Internal oam representation");
    dumpOpcodes(constants, true);
    dumpOpcodes(instructions, true);
    return 0;
  }
  if (chatty()) dumpUnions();
  prepare(instructions);
  writeProgram(instructions, constants);
  progress("oam2c - finished ok");
  return 0;
}

}  // namespace oam2c
