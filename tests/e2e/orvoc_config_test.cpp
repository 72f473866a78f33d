// Where orvoc's settings come from: command line, environment, the orvocrc
// file it finds, built-in defaults; and the installed and staged chains
// finding their own parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "example_run.h"
#include "orvoc_chain.h"

namespace orvoc_config_test {

namespace fs = std::filesystem;
using orvotest::Chain;
using orvotest::RunResult;

namespace {

// The listing line of key, without its newline.
std::string listed(const RunResult& r, const std::string& key) {
  // The search text starts with a newline and ends with the bracket, so "LIBS" finds "\nLIBS(" and
  // not the line of RTSLIBS. For the same reason a key on the very first line of the error output
  // would not be found. The result starts after that newline; if no newline follows, substr stops
  // at the end of the text.
  std::size_t at = r.err.find("\n" + key + "(");
  if (at == std::string::npos) return "(not listed)";
  return r.err.substr(at + 1, r.err.find('\n', at + 1) - at - 1);
}

// Expected paths are resolved because orvoc prints resolved ones; a sandbox reached through a
// symbolic link would otherwise differ in spelling. fs::canonical throws when the path does not
// exist, so call it after the folder has been made.
std::string canonical(const std::string& path) { return fs::canonical(path).string(); }

}  // namespace

// From one case to the next the strongest remaining source is taken away, so the origin in
// brackets moves from ARG to ENV to RC to DFLT.
TEST(OrvocConfig, OptionThenEnvironmentThenFileThenDefault) {
  const struct {
    bool option, env, file;
    std::string line;
  } cases[] = {
      {true, true, true, "CC(ARG): arg-cc"},
      {false, true, true, "CC(ENV): env-cc"},
      {false, false, true, "CC(RC): rc-cc"},
      {false, false, false, "CC(DFLT): gcc -std=gnu99"},
  };
  for (const auto& c : cases) {
    Chain chain;
    std::string orvoc = chain.copyOrvoc("bin");  // no installation's orvocrc beside it
    if (c.file) chain.box().write(".orvocrc", "CC rc-cc\n");
    // -doam ends the run before the C compiler, so CC may name programs that do not exist, such as
    // arg-cc.
    std::vector<std::string> args = {"-v", "-doam", "-poamc", chain.fake("poamc"), "-oam2c", chain.fake("oam2c"),
                                     "prog.orvo"};
    if (c.option) args.insert(args.begin(), {"-cc", "arg-cc"});
    RunResult r = chain.orvoc(args, c.env ? std::vector<std::string>{"CC=env-cc"} : std::vector<std::string>{}, orvoc);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(listed(r, "CC"), c.line);
  }
}

// Mixes the four origins in one run. LIBS is set both in the file and in the environment, and the
// listing must show the environment's -lenv.
TEST(OrvocConfig, VerboseListing) {
  Chain chain;
  std::string orvoc = chain.copyOrvoc("bin");
  chain.box().write(".orvocrc", "OAM2C " + chain.fake("oam2c") + "\nCFLAGS -O2\nRTSLIBS -lx\nLIBS -lrc\n");
  // The inputs are interleaved on purpose: x.c goes to cfiles, a.o and b.o keep their order in
  // ofiles, and prog.orvo appears in neither list.
  RunResult r = chain.orvoc({"-v", "-doam", "-poamc", chain.fake("poamc"), "-oam2cconfig", "/cfg", "-rtsincludes",
                             "-I/inc", "x.c", "a.o", "prog.orvo", "b.o"},
                            {"LIBS=-lenv"}, orvoc);
  std::string home = canonical(chain.dir());
  // The whole error output is compared, so the order of the keys and the blank after the last name
  // in cfiles and ofiles count too. The executable lies in bin, and installPath names the folder
  // above it.
  EXPECT_EQ(r.err, "installPath: " + home + "\n" +                  //
                       "Using config file: " + home + "/.orvocrc\n" +  //
                       "POAMCFLAGS(DFLT): \n"
                       "POAMC(ARG): " + chain.fake("poamc") + "\n" +
                       "OAM2C(RC): " + chain.fake("oam2c") + "\n" +
                       "OAM2CCONFIG(ARG): /cfg\n"
                       "RTSLIBS(RC): -lx\n"
                       "RTSINCLUDES(ARG): -I/inc\n"
                       "CC(DFLT): gcc -std=gnu99\n"
                       "CFLAGS(RC): -O2\n"
                       "LIBS(ENV): -lenv\n"
                       "LDFLAGS(DFLT): \n"
                       "cfiles: x.c \n"
                       "ofiles: a.o b.o \n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(chain.log(), "poamc [-t] [-v] [prog.orvo]\noam2c [prog.oam] [-l] [/cfg] [-doam] [-nub] [-v]\n");
}

// A file in the working directory beats the one in the home folder, and -orvocrc beats both. A
// file named by -orvocrc that is missing ends the run; there is no falling back to the others,
// although the last case provides them.
TEST(OrvocConfig, WhichFileIsRead) {
  const struct {
    bool local, personal, named;
    // The value for -orvocrc; when empty, the option is left off the command line.
    std::string option;
    std::string used;  // the file read, below the sandbox; empty: none
    int status;
  } cases[] = {
      {true, true, false, "", ".orvocrc", 0},
      {false, true, false, "", "home/.orvocrc", 0},
      {false, false, false, "", "", 0},
      {true, true, true, "named.rc", "named.rc", 0},
      {true, true, false, "missing.rc", "missing.rc", 2},  // ENOENT
  };
  for (const auto& c : cases) {
    Chain chain;
    // The copy has no share/orvocrc near it, so the third case really has no file to find. The
    // staged orvoc would pick up its own.
    std::string orvoc = chain.copyOrvoc("bin");
    if (c.local) chain.box().write(".orvocrc", "LIBS local\n");
    if (c.personal) chain.box().write("home/.orvocrc", "LIBS personal\n");
    if (c.named) chain.box().write("named.rc", "LIBS named\n");
    std::vector<std::string> args = {"-v", "-doam", "-poamc", chain.fake("poamc"), "-oam2c", chain.fake("oam2c"),
                                     "prog.orvo"};
    if (!c.option.empty()) args.insert(args.begin(), {"-orvocrc", c.option});
    RunResult r = chain.orvoc(args, {}, orvoc);
    EXPECT_EQ(r.status, c.status) << r.err;
    // A file orvoc finds by itself is reported with its full path, one named by the option just as
    // it was given: ".orvocrc" becomes "<sandbox>/.orvocrc", while "named.rc" stays "named.rc".
    std::string used = c.option.empty() && !c.used.empty() ? canonical(chain.dir()) + "/" + c.used : c.used;
    // The file is announced before it is opened, so the failing case must show both lines, one
    // right after the other.
    if (c.status != 0)
      EXPECT_NE(r.err.find("Using config file: " + used + "\nCan't open " + used + "\n"), std::string::npos) << r.err;
    else if (used.empty())
      EXPECT_EQ(r.err.find("Using config file"), std::string::npos) << r.err;
    else
      EXPECT_NE(r.err.find("Using config file: " + used + "\n"), std::string::npos) << r.err;
  }
}

TEST(OrvocConfig, WorkingDirectoryGone) {
  Chain chain;
  // The shell enters the folder, removes it and then replaces itself with orvoc, which so starts
  // in a folder that is gone. The path of orvoc is the argument after the script, which sh passes
  // as $0, so it needs no quoting inside the script text.
  RunResult r = chain.box().run(
      "sh", {"-c", "mkdir gone && cd gone && rmdir ../gone && exec \"$0\" prog.orvo", orvotest::stagedOrvoc()});
  EXPECT_EQ(r.err, "Can't stat current directory\n");
  EXPECT_EQ(r.status, 2);  // ENOENT
}

TEST(OrvocConfig, InstallationFoundFromTheExecutable) {
  Chain chain;
  // The executable in bin and the file in share lie below the same prefix, opt/x; orvoc gets from
  // one to the other by way of the folder above bin.
  chain.copyOrvoc("opt/x/bin");
  chain.box().write("opt/x/share/orvocrc", "OAM2CCONFIG @INSTALL_PREFIX@/share/oam2c\n");
  // Started by name through PATH, as a user would.
  RunResult r = chain.orvoc({"-v", "-doam", "-poamc", chain.fake("poamc"), "-oam2c", chain.fake("oam2c"), "prog.orvo"},
                            {"PATH=" + chain.dir() + "/opt/x/bin:/usr/bin:/bin"}, "orvoc");
  std::string prefix = canonical(chain.dir() + "/opt/x");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.starts_with("installPath: " + prefix + "\nExec-relative orvocrc: " + prefix +
                                "/share/orvocrc\nUsing config file: " + prefix + "/share/orvocrc\n"))
      << r.err;
  EXPECT_EQ(listed(r, "OAM2CCONFIG"), "OAM2CCONFIG(RC): " + prefix + "/share/oam2c");

  // Without share/orvocrc no prefix is known, and a file that names it stops.
  Chain bare;
  std::string orvoc = bare.copyOrvoc("opt/x/bin");
  bare.box().write(".orvocrc", "LIBS -lm\nPOAMC @INSTALL_PREFIX@/bin/poamc\n");
  // The placeholder is on the second line of the file, after a valid setting, and still no command
  // is started: the log stays empty.
  r = bare.orvoc({"prog.orvo"}, {}, orvoc);
  EXPECT_EQ(r.err, "orvocrc uses @INSTALL_PREFIX@ but no installation prefix was found\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(bare.log(), "");
}

namespace {

// Returns paths relative to root, so that two trees in different places can be compared. Folders
// are left out, hence an empty one makes no difference.
std::vector<std::string> filesBelow(const std::string& root) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (!e.is_directory()) files.push_back(fs::relative(e.path(), root).string());
  // Directory iteration has no specified order; without sorting, equal trees could compare
  // unequal.
  std::sort(files.begin(), files.end());
  return files;
}

// orvoc of a chain at prefix runs that chain's own poamc and has the
// translator and runtime of that chain in its configuration.
void expectOwnParts(const std::string& orvoc, const std::string& prefix) {
  Chain chain;
  // The real poamc reads this source, so it must be a valid program.
  chain.box().write("prog.orvo", "f = 1;\nexpression f;\n");
  RunResult r = chain.orvoc({"-v", "-oam2c", chain.fake("oam2c"), "-cc", chain.fake("cc"), "prog.orvo"}, {}, orvoc);
  std::string p = canonical(prefix);
  EXPECT_EQ(listed(r, "POAMC"), "POAMC(RC): " + p + "/bin/poamc");
  EXPECT_EQ(listed(r, "OAM2CCONFIG"), "OAM2CCONFIG(RC): " + p + "/share/oam2c");
  EXPECT_EQ(listed(r, "RTSINCLUDES"), "RTSINCLUDES(RC): -I" + p + "/include/orvoc");
  // The link flags are a macro joined to the literal before it, so the macro must expand to a
  // string literal.
  EXPECT_EQ(listed(r, "RTSLIBS"), "RTSLIBS(DFLT):  -L" + p + "/lib -lorvocrts -lm" ORVO_RTS_LINK_FLAGS);
  EXPECT_TRUE(r.out.starts_with("-------\nlaunching: " + p + "/bin/poamc -t -v  prog.orvo\n")) << r.out;
  EXPECT_EQ(r.err.find("Command failed"), std::string::npos) << r.err;
}

}  // namespace

TEST(OrvocConfig, StagedChainUsesItsOwnParts) { expectOwnParts(orvotest::stagedOrvoc(), ORVO_STAGE); }

TEST(OrvocConfig, InstallLaysOutTheStagedTree) {
  orvotest::Sandbox box;
  std::string prefix = box.dir() + "/inst";
  orvotest::RunResult r = box.run(ORVO_CMAKE, {"--install", ORVO_BUILD, "--prefix", prefix});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // Compares names, not contents. Two trees lacking the same file would pass here, which is why
  // the main parts are also looked up by name below.
  EXPECT_EQ(filesBelow(prefix), filesBelow(ORVO_STAGE));
  for (const char* part : {"bin/poamc", "bin/orvoc", "share/orvocrc"})
    EXPECT_TRUE(fs::exists(prefix + "/" + part)) << part;
  // The installed chain must report its own prefix; a path left over from the staged tree would
  // fail here.
  expectOwnParts(prefix + "/bin/orvoc", prefix);
  orvotest::expectExampleRuns("counter", {}, prefix + "/bin/orvoc");
}

}  // namespace orvoc_config_test
