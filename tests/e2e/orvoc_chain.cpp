/*
 * Runs the orvoc driver in a sandbox where shell scripts take the place of poamc, oam2c and cc.
 * Each script appends its name and arguments to one shared log and creates the output files its
 * tool would leave. The constructor must write them before a run can use the options that point
 * the driver at them.
 */
#include "orvoc_chain.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace orvotest {

const char* const stubText =
    "#include \"am.h\" /* @NOTE: for eoami use \"ccall.h\" */\n"
    "#include \"math.h\"\n"
    "CCALL1(ccall_root, sqrt, TOCFLOAT, \"-\", FROMCFLOAT, \"-\")\n"
    "CCALL ccalls[] = {{\"root\", &ccall_root}};\n"
    "unsigned nccalls = sizeof(ccalls)/sizeof(CCALL);\n";
const char* const cleanedStubText =
    "#include \"ccall.h\"\n"
    "#include \"math.h\"\n"
    "CCALL1(ccall_root, sqrt, TOCFLOAT, \"-\", FROMCFLOAT, \"-\")\n"
    "/* This file has been cleaned up by orvoc */\n";

std::string stagedOrvoc() { return std::string(ORVO_STAGE) + "/bin/orvoc"; }

namespace {

const char* const keys[] = {"POAMCFLAGS", "POAMC", "OAM2C",  "OAM2CCONFIG", "RTSINCLUDES",
                            "RTSLIBS",    "CC",    "CFLAGS", "LIBS",        "LDFLAGS"};

// Brackets keep argument boundaries visible in the log: cc called with -o and "a b" logs cc [-o]
// [a b]. The work text runs last, after the call is recorded.
std::string fakeScript(const std::string& name, const std::string& log, const std::string& work) {
  return "#!/bin/sh\n"
         "{ printf '" + name + "'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } >> '" + log + "'\n"
         "echo '" + name + " ran'\n" + work;
}

}  // namespace

Chain::Chain() {
  std::string log = dir() + "/log";
  // The last argument is taken as the source, so lib/x.orvo gives x.oam in the current directory.
  // Stubs appear only while stubs.in exists.
  box_.write("fake/poamc", fakeScript("poamc", log,
                                      "for a in \"$@\"; do src=$a; done\n"
                                      "base=${src##*/}; base=${base%.orvo}\n"
                                      ": > \"$base.oam\"\n"
                                      "[ ! -e '" + dir() + "/stubs.in' ] || cp '" + dir() + "/stubs.in' orvostubs.c\n"));
  box_.write("fake/oam2c", fakeScript("oam2c", log, ": > \"${1%.oam}.c\"\n"));
  // Creates an empty file for the name after each -o.
  box_.write("fake/cc", fakeScript("cc", log,
                                   "while [ $# -gt 0 ]; do [ \"$1\" != -o ] || : > \"$2\"; shift; done\n"));
  for (const char* f : {"poamc", "oam2c", "cc"})
    fs::permissions(fake(f), fs::perms::owner_exec, fs::perm_options::add);
  box_.write("stubs.in", stubText);
  fs::create_directories(dir() + "/home");
}

// The last value holds two flags in a single argument, separated by a space.
std::vector<std::string> Chain::fakes() const {
  return {"-poamc",      fake("poamc"), "-oam2c",   fake("oam2c"),        "-cc", fake("cc"), "-oam2cconfig",
          "/cfg",        "-rtsincludes", "-I/inc", "-rtslibs", "-L/lib -lorvocrts"};
}

// The unset variables keep the caller's own settings out of the run. env needs its -u options
// first, then assignments, then the program; the env entries follow HOME, so they can override it.
RunResult Chain::orvoc(const std::vector<std::string>& args, const std::vector<std::string>& env,
                       const std::string& program) const {
  std::vector<std::string> words;
  for (const char* key : keys) words.insert(words.end(), {"-u", key});
  words.push_back("HOME=" + dir() + "/home");
  words.insert(words.end(), env.begin(), env.end());
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  return box_.run("env", words);
}

std::string Chain::copyOrvoc(const std::string& to) const {
  fs::create_directories(dir() + "/" + to);
  std::string path = dir() + "/" + to + "/orvoc";
  fs::copy_file(stagedOrvoc(), path, fs::copy_options::overwrite_existing);
  return path;
}

}  // namespace orvotest
