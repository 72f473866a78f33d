// The programs of the chain started as a service or a job runner may start
// them: with SIGCHLD ignored, under a file-size limit, and ended by a signal
// while poamc waits for the analysis program.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "orvoc_chain.h"
#include "run_tool.h"

namespace inherited_state_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

std::map<std::string, std::string> standInFirst() {
  return {{"PATH", std::string(ORVO_RAX5_DIR) + ":" + std::getenv("PATH")}};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string withoutPid(const std::string& text) {
  return std::regex_replace(text, std::regex("_[0-9]+\\.(rax5|orvo)"), "_<pid>.$1");
}

void copyHello(const Sandbox& box) {
  box.write("hello.orvo", orvotest::readFile(std::string(ORVO_EXAMPLES) + "/hello.orvo"));
}

// Every child step still runs and is waited for.
TEST(InheritedState, SigchldIgnored) {
  Sandbox box;
  copyHello(box);
  const std::vector<std::string> ignoring = {"--ignore-signal=CHLD", orvotest::poamc()};
  RunResult analysed = box.run("env", ignoring + std::vector<std::string>{"-R", "hello.orvo"}, standInFirst());
  EXPECT_EQ(analysed.status, 0) << analysed.err;
  EXPECT_NE(analysed.out.find("\nOK: "), std::string::npos) << analysed.out;
  EXPECT_TRUE(box.exists("hello.oam"));
  RunResult preprocessed = box.run("env", ignoring + std::vector<std::string>{"-C", "hello.orvo"});
  EXPECT_EQ(preprocessed.status, 0) << preprocessed.err;

  orvotest::Chain chain;
  chain.box().write("ignoring", "#!/bin/sh\nexec env --ignore-signal=CHLD " + orvotest::stagedOrvoc() + " \"$@\"\n");
  chain.box().run("chmod", {"+x", "ignoring"});
  RunResult built = chain.orvoc(chain.fakes() + std::vector<std::string>{"prog.orvo"}, {}, chain.dir() + "/ignoring");
  EXPECT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(chain.box().exists("prog"));
}

// A write past the limit fails with the system's reason, the run stops with
// status 1, and no part of the file is left.
TEST(InheritedState, FileSizeLimit) {
  Sandbox box;
  copyHello(box);
  const std::vector<std::string> limited = {"--default-signal=XFSZ", "prlimit", "--fsize=1000"};
  struct Case {
    std::vector<std::string> command;
    std::string lastError;
  };
  for (const Case& c :
       {Case{{orvotest::poamc(), "hello.orvo"}, "poamc: hello.oam: hPutStr: resource exhausted (File too large)\n"},
        Case{{orvotest::poamc(), "-R", "hello.orvo"},
             "poamc: <dir>/hello_<pid>.rax5: write: resource exhausted (File too large)\n"}}) {
    RunResult r = box.run("env", limited + c.command, standInFirst());
    EXPECT_EQ(r.status, 1) << c.lastError;
    const std::string err = withoutPid(orvotest::withoutDir(r.err, box.tmpdir()));
    EXPECT_EQ(err.substr(err.rfind("poamc: ")), c.lastError);
    EXPECT_TRUE(std::filesystem::is_empty(box.tmpdir())) << c.lastError;
  }
  ASSERT_EQ(box.run(orvotest::poamc(), {"hello.orvo"}).status, 0);
  RunResult translated =
      box.run("env", limited + std::vector<std::string>{std::string(ORVO_STAGE) + "/bin/oam2c", "hello.oam"});
  EXPECT_EQ(translated.status, 1);
  EXPECT_NE(translated.err.find("ERROR: Unable to write file <hello.c>\n"), std::string::npos) << translated.err;
}

// The analysis program gets the signal that ends poamc; poamc waits for it
// and then ends by that signal too, leaving no process behind.
TEST(InheritedState, EndingSignalsReachTheAnalysisProgram) {
  for (const auto& [name, number] :
       std::vector<std::pair<std::string, int>>{{"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}}) {
    Sandbox box;
    copyHello(box);
    box.write("slow", "#!/bin/sh\necho $$ > slow.pid\nkill -" + name + " $PPID\nexec sleep 300\n");
    box.run("chmod", {"+x", "slow"});
    const auto start = std::chrono::steady_clock::now();
    RunResult r =
        box.run("env", {"--default-signal=TERM,INT,HUP", orvotest::poamc(), "-R", "--rax5-prg=./slow", "hello.orvo"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.status, 128 + number) << name << r.err;
    EXPECT_LT(seconds, 200.0) << name;  // far from the sleep's end, far above any load
    const pid_t child = std::stoi(box.read("slow.pid"));
    EXPECT_TRUE(kill(child, 0) != 0 && errno == ESRCH) << name;
    EXPECT_FALSE(box.exists("hello.oam")) << name;
  }
}

}  // namespace

}  // namespace inherited_state_test
