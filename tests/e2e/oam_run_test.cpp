// Hand-written OAM programs go through the staged translator, gcc and the
// staged runtime library, and run under the address and undefined-behaviour
// sanitizers in both layouts, with exact output and status.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace oam_run_test {

using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

const std::string stage = ORVO_STAGE;

class OamRun : public ::testing::TestWithParam<bool> {
 protected:
  // Translates prog.oam of the sandbox in the test's layout and builds it.
  void build(const Sandbox& box) const {
    std::vector<std::string> args = {"-nb", "-q", "-l", stage + "/share/oam2c", "-o", "prog.c", "prog.oam"};
    if (!GetParam()) args.push_back("-nub");
    RunResult t = box.run(stage + "/bin/oam2c", args);
    ASSERT_EQ(t.status, 0) << t.err;
    std::vector<std::string> cc = {"-std=gnu99", "-Wall", "-Werror=implicit-function-declaration",
                                   "-fsanitize=address,undefined", "-fno-sanitize-recover=undefined",
                                   "-I", stage + "/include/orvoc", "prog.c", "-o", "prog",
                                   stage + "/lib/liborvocrts.a", "-lm"};
    if (GetParam()) cc.insert(cc.begin(), "-DUNBOXED");
    RunResult c = box.run(ORVO_CC, cc);
    ASSERT_EQ(c.status, 0) << c.err;
  }
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_P(OamRun, RunsToItsEnd) {
  const std::string counter = orvotest::readFile(orvotest::fixture("run/counter.oam"));
  const std::string ticks = orvotest::readFile(orvotest::fixture("run/ticks.oam"));
  const std::string loop = orvotest::readFile(orvotest::fixture("run/loop.oam"));
  std::string counted;
  for (int i = 1; i <= 3000; ++i) counted += std::to_string(i) + "\n";
  const struct {
    const char* what;
    std::string oam;
    const char *input, *out, *err;
    int status;
  } cases[] = {
      // A feedback wire with its initial value; the exit rule is never reached.
      {"counter", counter, "", "1\n2\n3\n4\n5\n", "", 0},
      // Writing 3 to the exit device ends the run after that commit.
      {"exit", replaced(counter, "MatchInt 9", "MatchInt 2"), "", "1\n2\n", "", 3},
      // The last value passes three boxes before the end of the input is
      // handled by the first.
      {"end of input", orvotest::readFile(orvotest::fixture("run/endhandler.oam")), "1 2 3", "11\n21\n31\n-1\n", "",
       0},
      // The bound's exception is handled, and the box goes on.
      {"stack bound", orvotest::readFile(orvotest::fixture("run/bound.oam")), "0 1 0", "0\n-2\n0\n", "", 0},
      {"initialiser", orvotest::readFile(orvotest::fixture("run/initfail.oam")), "", "",
       "Unhandled exception Div0 in box starter\n", 1},
      // Every write of a wire reuses its two regions: 3000 of them fit.
      {"many writes", replaced(replaced(counter, "MatchInt 5", "MatchInt 3000"), "MatchInt 9", "MatchInt 3001"), "",
       counted.c_str(), "", 0},
      // The same for a value copied into the wire's region in both layouts:
      // 12000 writes of a tuple through a feedback wire.
      {"many copied writes", ticks, "", "12000\n", "", 0},
      // Each round writes the tuple twice: the second copy reuses the region.
      {"written twice", replaced(ticks, "MkTuple 1\nMkNone 0\nCheckOutputs\nWrite 0\nWrite 1\n",
                                 "MkTuple 1\nCopy 0\nMkNone 0\nCheckOutputs\nWrite 0\nWrite 1\nWrite 1\n"),
       "", "12000\n", "", 0},
      // A tail-recursive loop that allocates as it goes runs until its time
      // bound; the end of the input, which the handler does not name, ends
      // the run quietly.
      {"loop under a time bound", loop, "5 0 -1 4",
       "20\n-1\n-2\n25\n", "", 0},
      // The same loop through two functions calling each other.
      {"loop of two functions",
       replaced(loop, "TailCall \"f_spin_0\" 1 0 1\n",
                "TailCall \"f_hop_0\" 1 0 1\nReturn\nFunction \"f_hop\" \"f_hop_0\"\n\nLabel \"f_hop\"\n"
                "CreateFrame 1\n\nLabel \"f_hop_0\"\nMatchRule\nMatchVar 0\nMatchedRule\nMkInt 1\nPushVar 0\n"
                "CallPrim \"+\" \"i2\"\nTailCall \"f_spin_0\" 1 0 1\n"),
       "5 0 -1 4", "20\n-1\n-2\n25\n", "", 0},
      // A rule whose exception is a variable takes every exception, the end
      // of the input too (boxed: an unboxed stream of integers has no end
      // to deliver).
      {"handler taking every exception",
       replaced(loop, "MatchExn \"Timeout\"\nCopyArg 0\nUnpack 1 \"Timeout\"\nMatchVar 0\n", "MatchVar 0\n"),
       "5 0 -1 4", GetParam() ? "20\n-1\n-2\n25\n" : "20\n-1\n-2\n25\n-2\n", "", 0},
      // toInt of union values: constants and tagged wraps give their tag,
      // the one wrap of a union (a list's cons, one beside a constant, one
      // alone without a tag cell) 0.
      {"union to int", orvotest::readFile(orvotest::fixture("run/order.oam")), "0 1 2 3 4 5 6 7 8",
       "1\n5\n9\n13\n1\n0\n1\n0\n0\n", "", 0},
      // The value written before reaches its device.
      {"output", orvotest::readFile(orvotest::fixture("run/outfail.oam")), "1 2 3", "one",
       "Unhandled exception WireOverflow in box big\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.write("prog.oam", c.oam);
    box.write("in.txt", c.input);
    build(box);
    if (HasFatalFailure()) return;
    RunResult r = box.run(box.dir() + "/prog", {});
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OamRun, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Unboxed" : "Boxed"; });

// The counter's C for the M32C target, with the sandbox's path made neutral.
TEST(OamRunM32c, CounterGolden) {
  Sandbox box;
  box.copyFixture("run/counter.oam", "counter.oam");
  RunResult r = box.run(stage + "/bin/oam2c", {"-nb", "-q", "-l", stage + "/share/oam2c", "-arch", "m32c",
                                               "-compiler", "renesas", "-o", "counter.c", "counter.oam"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(orvotest::comparableC(box.read("counter.c"), box.dir()), orvotest::readFile(orvotest::fixture("run/counter_m32c.c")));
}

}  // namespace

}  // namespace oam_run_test
