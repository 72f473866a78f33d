// The tool chain installed into a fresh prefix, used as a user would: with a
// configuration file of one key, through a link to orvoc, and oam2c run on
// its own. The prefix's name holds a quote, blanks and a command, which must
// stay part of the name.
#include <gtest/gtest.h>

#include <filesystem>

#include "orvoc_chain.h"

namespace orvoc_install_test {

namespace fs = std::filesystem;
using orvotest::Chain;
using orvotest::RunResult;

namespace {

const std::string oddName = "inst it's; touch pwned";

// The build installed below a sandbox of its own.
class Installed {
 public:
  Installed() : prefix_(box_.dir() + "/" + oddName) {
    RunResult r = box_.run(ORVO_CMAKE, {"--install", ORVO_BUILD, "--prefix", prefix_});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
  }
  const std::string& prefix() const { return prefix_; }
  std::string bin(const std::string& program) const { return prefix_ + "/bin/" + program; }

 private:
  orvotest::Sandbox box_;
  std::string prefix_;
};

// counter, copied into the chain's sandbox, has been built there: it runs
// and prints what the example expects; no command of the build ran the
// prefix's tail.
void expectCounterRuns(const Chain& chain, const RunResult& built) {
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  RunResult r = chain.box().run("sh", {"-c", "exec ./counter < /dev/null"});
  EXPECT_EQ(r.out, orvotest::readFile(std::string(ORVO_EXAMPLES) + "/counter.expected"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(chain.box().exists("pwned"));
}

// A chain's sandbox holding a copy of counter.
struct CounterChain : Chain {
  CounterChain() { box().write("counter.orvo", orvotest::readFile(std::string(ORVO_EXAMPLES) + "/counter.orvo")); }
};

}  // namespace

// A file of one key replaces the installation's orvocrc; every key it
// leaves out takes the built-in default, which names the installation orvoc
// runs from.
TEST(OrvocInstalled, UserFileOfOneKey) {
  Installed inst;
  for (const char* where : {".orvocrc", "home/.orvocrc"}) {
    CounterChain chain;
    chain.box().write(where, "CFLAGS -O2\n");
    RunResult built = chain.orvoc({"-v", "counter.orvo"}, {}, inst.bin("orvoc"));
    EXPECT_NE(built.err.find("Using config file: " + fs::canonical(chain.dir()).string() + "/" + where + "\n"),
              std::string::npos)
        << built.err;
    std::string quoted = fs::canonical(inst.prefix()).parent_path().string() + "/inst it'\\''s; touch pwned";
    EXPECT_NE(built.err.find("POAMC(DFLT): '" + quoted + "'/bin/poamc\n"),
              std::string::npos)
        << built.err;
    expectCounterRuns(chain, built);
  }
  // Without a file of its own the installation's is read.
  CounterChain chain;
  expectCounterRuns(chain, chain.orvoc({"counter.orvo"}, {}, inst.bin("orvoc")));
}

TEST(OrvocInstalled, ThroughASymbolicLink) {
  Installed inst;
  CounterChain chain;
  fs::create_directories(chain.dir() + "/home/bin");
  fs::create_symlink(inst.bin("orvoc"), chain.dir() + "/home/bin/orvoc");
  RunResult built = chain.orvoc({"-v", "counter.orvo"}, {"PATH=" + chain.dir() + "/home/bin:/usr/bin:/bin"}, "orvoc");
  EXPECT_TRUE(built.err.starts_with("installPath: " + fs::canonical(inst.prefix()).string() + "\n")) << built.err;
  expectCounterRuns(chain, built);
}

// poamc and oam2c run by hand, and the C compiler on their output: oam2c
// finds its description files below the installation.
TEST(OrvocInstalled, Oam2cOnItsOwn) {
  Installed inst;
  const struct {
    const char* translate;  // the mode for oam2c
    const char* compile;    // and for the C compiler
  } modes[] = {{"-nub", ""}, {"-q", "-DUNBOXED"}};
  for (const auto& m : modes) {
    CounterChain chain;
    const orvotest::Sandbox& box = chain.box();
    RunResult r = box.run(inst.bin("poamc"), {"counter.orvo"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    r = box.run(inst.bin("oam2c"), {"-nb", m.translate, "counter.oam"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string link = ORVO_RTS_LINK_FLAGS;
    std::vector<std::string> cc = {"-std=gnu99", "counter.c", "-I" + inst.prefix() + "/include/orvoc", "-o",
                                   "counter",    "-L" + inst.prefix() + "/lib", "-lorvocrts", "-lm"};
    if (*m.compile) cc.push_back(m.compile);
    if (!link.empty()) cc.push_back(link.substr(1));
    expectCounterRuns(chain, box.run(ORVO_CC, cc));
  }
}

}  // namespace orvoc_install_test
