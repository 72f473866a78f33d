/*
 * Scans the command line into the global settings, then fills in the names that were not given.
 * The scan runs once from left to right, so a repeated value option keeps its last value.
 * settleNames comes after it because the search for the configuration directory asks for the macro
 * file, whose name depends on -nub. Errors end the run through fatalLog, while a help request
 * leaves at once with the names unsettled.
 */
#include "oam2c/options.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "oam2c/log.h"
#include "oam2c/util_unix.h"

namespace oam2c {

namespace {

void showHelp(const std::string& program) {
  static const char* const lines[] = {
      "-o <outfile>      Specify the output file to produce.",
      "-nb               No banner message.",
      "-v                Generate verbose progress messages.",
      "-q                Quiet mode (negates -v).",
      "-doam             Dump internal oam and stop.",
      "-g                Generate code with interactive debug support.",
      "-nub              Generate non-un-boxed code.",
      "-unsafe           Allow unsafe operations.",
      "-l <libdir>       Specify the directory to load config files from.",
      "-mh <size>        Set the minimum heap size.",
      "-mw <size>        Set the minimum wire heap size.",
      "-ms <size>        Set the minimum stack size.",
      "-arch <arch>      Specify the architecture, m32c or nix[default].",
      "-compiler <comp>  Specify the target compiler, renesas, iar or gcc[default].",
      "--help            Show this information.",
      "<infile>          Specify the Oam file to compile (otherwise it assumes stdin)."};
  infoLog(program + ": [-o <outfile> | -nb | -v | -q | --help ] [<infile>]");
  for (const char* l : lines) infoLog(std::string("\t ") + l);
}

// A decimal number in the manner of strtol: text that is no number gives 0.
int64_t number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// The executable's own directory, when the description files lie beside it;
// else share/oam2c of the installation the executable belongs to.
std::string defaultConfigPath(const std::string& exe) {
  std::string dir = exe.substr(0, exe.rfind('/'));
  std::string beside;
  // The macro file stands for the whole set of description files: finding it beside the executable
  // settles the directory.
  if (testUnixExecPath(beside, nullptr, macroFile(dir))) return dir;
  std::string bin = realPath(exe).value_or(exe);
  bin = bin.substr(0, bin.rfind('/'));
  // Two path parts are cut, the file name and its directory: /opt/x/bin/oam2c leads to
  // /opt/x/share/oam2c. If realPath has no answer, the path is used as it was found.
  return bin.substr(0, bin.rfind('/')) + "/share/oam2c";
}

// A size in cells of the option; one beyond the 32 bits of the settings
// stops the run.
int32_t size(const std::string& option, const std::string& text) {
  int64_t n = number(text);
  // strtoll stops at the 64-bit limits for larger numbers, so those fail this test as well.
  // Negative sizes pass, and -1 equals the default that means no minimum.
  if (n < INT32_MIN || n > INT32_MAX) fatalLog("invalid size " + text + " of " + option);
  return static_cast<int32_t>(n);
}

void settleNames(int argc, const char* const* argv, bool configGiven) {
  Settings& s = settings;
  if (s.inFileName.empty()) {
    s.inFileName = "/dev/stdin";
  } else {
    size_t dot = s.inFileName.rfind('.');
    // A name without a dot gets the extension added, so prog and prog.oam read the same file.
    if (dot == std::string::npos) {
      s.inFileName += ".oam";
    } else {
      std::string ext = s.inFileName.substr(dot);
      if (ext == ".orvo") fatalLog("First compile the orvo to a oam file via poamc");
      if (ext != ".oam") fatalLog("Please supply a <*.oam> file");
    }
  }
  // An output name given with -o is kept; otherwise prog.oam leads to prog.c beside it, and
  // standard input to standard output.
  if (s.outFileName.empty())
    s.outFileName = s.inFileName == "/dev/stdin" ? "/dev/stdout" : s.inFileName.substr(0, s.inFileName.rfind('.')) + ".c";
  if (configGiven) {
    // macroFile puts in its own slash, so one at the end is dropped. A lone "/" becomes empty and
    // still leads to the root directory.
    if (!s.configPath.empty() && s.configPath.back() == '/') s.configPath.pop_back();
    return;
  }
  std::string exe;
  // Reached only without -l, so a run that names its directory does not depend on finding the
  // executable.
  if (!getUnixExecPath(exe, argc, argv)) fatalLog("Please supply a config path");
  s.configPath = defaultConfigPath(exe);
}

}  // namespace

std::string macroFile(const std::string& dir) {
  return dir + "/arch_macro" + (settings.unboxed ? "_unboxed" : "") + ".txt";
}

bool processArgs(int argc, const char* const* argv) {
  Settings& s = settings;
  std::string program = argc > 0 && argv[0] ? argv[0] : "oam2c";
  std::string input;
  // These options can only switch a setting on. With -v and -q both given their order does not
  // matter, since chatty lets quiet win.
  const std::map<std::string, bool*> flags = {{"-v", &s.verbose}, {"-q", &s.quiet},  {"-doam", &s.doam},
                                              {"-g", &s.idebug},  {"-unsafe", &s.unsafe}};
  bool configGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An empty argument is taken as a file name and leaves the input unset, which later means
    // standard input. A lone "-" is no file name and ends as an invalid option.
    if (a.empty() || a[0] != '-') {
      if (!s.inFileName.empty()) fatalLog("Please specify only one file");
      s.inFileName = a;
      continue;
    }
    // The prefix is enough, so --help, -h and -hx all print the help. Options after it are not
    // looked at.
    if (a.rfind("-h", 0) == 0 || a.rfind("--h", 0) == 0) {
      showHelp(program);
      return false;
    }
    if (auto f = flags.find(a); f != flags.end()) {
      *f->second = true;
    } else if (a == "-nub") {
      s.unboxed = false;
    } else if (a == "-nb") {
      s.banner = false;
    } else if (i + 1 < argc && (a == "-o" || a == "-l" || a == "-mh" || a == "-mw" || a == "-ms" || a == "-N" ||
                                a == "-arch" || a == "-compiler")) {
      std::string v = argv[++i];
      if (a == "-o") s.outFileName = v;
      if (a == "-l") {
        s.configPath = v;
        configGiven = true;
      }
      if (a == "-mh") s.minHeapSize = size(a, v);
      if (a == "-mw") s.minWireSize = size(a, v);
      if (a == "-ms") s.minStackSize = size(a, v);
      // This setting has 64 bits, so the number is stored without the 32-bit check that the sizes
      // get.
      if (a == "-N") s.superstepSleepTime = number(v);
      if (a == "-arch") s.arch = v;
      if (a == "-compiler") s.compiler = v;
    } else {
      fatalLog("Invalid option " + a);
    }
  }
  settleNames(argc, argv, configGiven);
  return true;
}

}  // namespace oam2c
