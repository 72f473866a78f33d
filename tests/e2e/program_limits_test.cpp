// Generated programs at the edge of what they meet: an output that cannot be
// written, values too large or too deep for the C stack, a recursion as
// deep as the machine's stack. Each ends in its
// output or a clear error, never in silence or a crash; boxed and unboxed.
#include <gtest/gtest.h>

#include "orvoc_chain.h"

namespace program_limits_test {

namespace {

using orvotest::Chain;
using orvotest::RunResult;

// Builds prog.orvo (with the sanitizers on, and the C options given) from
// source, and runs commands beside it.
class Program {
 public:
  void build(const std::string& source, bool unboxed, std::vector<std::string> options = {},
             const std::string& cflags = "") {
    chain.box().write("prog.orvo", source);
    if (unboxed) options.push_back("-box");
    options.insert(options.end(), {"-cflags", cflags + "-fsanitize=address,undefined -fno-sanitize-recover=undefined"});
    options.push_back("prog.orvo");
    RunResult built = chain.orvoc(options);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
  }
  RunResult run(const std::string& command) const { return chain.box().run("sh", {"-c", command}); }

 private:
  Chain chain;
};

class ProgramLimits : public ::testing::TestWithParam<bool>, public Program {};

// Factorials, as the example "hello" computes them.
const std::string factorials =
    "fac :: int 32 -> int 32;\nfac 0 = 1;\nfac n = n * fac (n - 1);\n"
    "box facbox in (x :: int 32) out (y :: int 32) match x -> fac x;\n"
    "stream input from \"std_in\";\nstream output to \"std_out\";\nwire facbox (input) (output);\n";

TEST_P(ProgramLimits, AFailedWriteEndsTheRunWithItsReason) {
  build(factorials, GetParam());
  const struct {
    std::string command, err;
  } cases[] = {
      {"echo 5 6 | ./prog > /dev/full", "cannot write to 'std_out': No space left on device\n"},
      {"echo 5 6 | ./prog >&-", "cannot write to 'std_out': Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    RunResult r = run(c.command);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 1);
  }
  RunResult r = run("echo 5 6 | ./prog");
  EXPECT_EQ(r.out, "120\n720\n");
  EXPECT_EQ(r.status, 0);
}

// A value a million levels deep, the recursive field first, built by a
// tail loop.
const std::string deepValues =
    "union T = Leaf | Node T (int 32);\n"
    "build :: T -> int 32 -> T;\nbuild acc 0 = acc;\nbuild acc n = build (Node acc n) (n - 1);\n";

TEST_P(ProgramLimits, DeepValuesCompare) {
  build(deepValues +
            "expression build Leaf 1000000 == build Leaf 1000000;\n"
            "expression build (Node Leaf 0) 1000000 < build (Node Leaf 1) 1000000;\n",
        GetParam(), {"-mh", "30000000"});
  RunResult r = run("./prog");
  EXPECT_EQ(r.out, "true\ntrue\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// A million rounds of a tail loop that makes new values on each: boxed, a
// round's heap is given back again and again through the reclaim's buffer.
TEST_P(ProgramLimits, ALongTailLoopRunsToItsEnd) {
  build("walk :: int 32 -> int 32 -> int 32;\nwalk 0 acc = acc;\nwalk n acc = walk (n - 1) (acc + n mod 7);\n"
        "expression walk 1000000 0;\n",
        GetParam());
  RunResult r = run("./prog");
  EXPECT_EQ(r.out, "2999998\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// Boxed only: unboxed code keeps a rule's heap until the rule ends. Self
// tail calls in case alternatives, the argument of one a let, leave their
// cases' frames and give back what the arguments no longer reach, a
// million rounds long.
TEST(ProgramLimitsBoxed, TailCallsInCasesGiveBackTheirHeap) {
  Program p;
  p.build("inList :: int 32 -> [int 32] -> int 32;\ninList 0 [] = 0;\ninList 0 (p : r) = p;\n"
          "inList k l = case l of [] -> inList (k - 1) [k] | (p : r) -> inList (k - 1) [p + 1];\n"
          "inInt :: int 32 -> [int 32] -> int 32;\ninInt 0 l = 0;\n"
          "inInt k l = case k of 1 -> inInt 0 [] | j -> inInt (j - 1) (let m :: int 32; m = j in [m]);\n"
          "expression inList 1000000 [];\nexpression inInt 1000000 [];\n",
          false);
  RunResult r = p.run("./prog");
  EXPECT_EQ(r.out, "1999999\n0\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// Boxed only: unboxed outputs take no unions. The value is copied to the
// output's wire and printed.
TEST(ProgramLimitsBoxed, DeepValueOnAnOutput) {
  Program p;
  p.build(deepValues +
              "box mk in (n :: int 32) out (t :: T) match n -> build Leaf n;\n"
              "stream input from \"std_in\";\nstream output to \"std_out\";\nwire mk (input) (output);\n",
          false, {"-mh", "30000000", "-mw", "7000000"});
  const int levels = 1000000;
  std::string shown;
  for (int i = 0; i < levels; ++i) shown += "(Node ";
  shown += "Leaf";
  for (int i = levels; i > 0; --i) shown += " " + std::to_string(i) + ")";
  RunResult r = p.run("echo 1000000 | ./prog");
  EXPECT_TRUE(r.out == shown + "\n") << r.out.size() << " bytes: " << r.out.substr(0, 100);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// A recursion whose frames push four cells before the call that goes a
// level deeper: the stack of 10,000 cells holds 997 levels in every layout
// (boxed with room in the heap, unboxed, and m32c), as deep as a push past
// the limit let it go; the next level raises StackOverflow at the entry of
// the frame that would run out, and the box dies of it. So does one whose
// frames call on either of two paths that push unequally, with a tail loop
// of two unequal paths in its own frame at the bottom, and one that goes a
// level deeper in the closure a vector fold calls. Optimised, where the
// stack registers are locals, the limits are the same.
const std::string deepBox =
    "box deep in (x :: int 32) out (y :: int 32) match x -> depth x;\n"
    "stream input from \"std_in\";\nstream output to \"std_out\";\nwire deep (input) (output);\n";

// A level of depth n folds step over the vector of n and the ones.
std::string foldDepth(const std::string& ones) {
  return "step :: int 32 -> int 32 -> int 32;\nstep x acc = acc + depth (x - 1);\n"
         "depth :: int 32 -> int 32;\ndepth 0 = 0;\ndepth n = 1 + vecfoldr << n" +
         ones + " >> 0 step;\n" + deepBox;
}

TEST(ProgramLimitsStack, RecursionRunsToTheStackLimitAndNoFurther) {
  const std::string& box = deepBox;
  const std::string add5 =
      "add5 :: int 32 -> int 32 -> int 32 -> int 32 -> int 32 -> int 32;\n"
      "add5 a b c d e = a + b + c + d + e + 1;\n";
  const struct {
    const char* name;
    std::string source;
    const char *fits, *out, *beyond;
  } programs[] = {
      {"one path", add5 + "depth :: int 32 -> int 32;\ndepth 0 = 0;\ndepth n = add5 (depth (n - 1)) 0 0 0 0;\n" + box,
       "997", "997\n", "998"},
      {"two paths",
       add5 +
           "walk :: int 32 -> int 32 -> int 32;\nwalk 0 acc = acc;\n"
           "walk k acc = if k mod 2 == 0 then walk (k - 1) (acc + 1) else walk (k - 1) (acc + (k + (k + (k + 1))));\n"
           "depth :: int 32 -> int 32;\ndepth 0 = walk 10 0;\n"
           "depth n = if n mod 3 == 0 then add5 (depth (n - 1)) 0 0 0 0 else 1 + depth (n - 1);\n" +
           box,
       "1360", "1445\n", "1361"},
      {"through a vector fold", foldDepth(", 1"), "525", "525\n", "526"},
  };
  const struct {
    const char* layout;
    bool unboxed;
    std::vector<std::string> options;
    const char* cflags;
  } layouts[] = {{"boxed", false, {"-mh", "1000000"}, ""},
                 {"unboxed", true, {}, ""},
                 {"m32c", false, {"-arch", "m32c", "-mh", "100000"}, ""},
                 {"boxed -O2", false, {"-mh", "1000000"}, "-O2 "},
                 {"unboxed -O2", true, {}, "-O2 "},
                 {"m32c -O2", false, {"-arch", "m32c", "-mh", "100000"}, "-O2 "}};
  for (const auto& program : programs) {
    for (const auto& l : layouts) {
      SCOPED_TRACE(std::string(program.name) + ", " + l.layout);
      Program p;
      p.build(program.source, l.unboxed, l.options, l.cflags);
      if (::testing::Test::HasFatalFailure()) return;
      RunResult r = p.run(std::string("echo ") + program.fits + " | ./prog");
      EXPECT_EQ(r.out, program.out);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.status, 0);
      r = p.run(std::string("echo ") + program.beyond + " | ./prog");
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "Unhandled exception StackOverflow in box deep\n");
      EXPECT_EQ(r.status, 1);
    }
  }
}

// The same through a fold over twelve elements, whose vectors, closures
// and results fill the heap first where values are nodes: the boxed heap of
// 10,000 cells holds 147 levels, the m32c layout's 71, and the next level
// raises HeapOverflow; unboxed the stack runs out first, at 525.
TEST(ProgramLimitsHeap, RecursionRunsToTheHeapLimitAndNoFurther) {
  const std::string source = foldDepth(", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1");
  const struct {
    const char* layout;
    bool unboxed;
    std::vector<std::string> options;
    const char *fits, *beyond, *exception;
  } layouts[] = {{"boxed", false, {}, "147", "148", "HeapOverflow"},
                 {"m32c", false, {"-arch", "m32c"}, "71", "72", "HeapOverflow"},
                 {"unboxed", true, {}, "524", "525", "StackOverflow"}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.layout);
    Program p;
    p.build(source, l.unboxed, l.options);
    if (::testing::Test::HasFatalFailure()) return;
    RunResult r = p.run(std::string("echo ") + l.fits + " | ./prog");
    EXPECT_EQ(r.out, std::string(l.fits) + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    r = p.run(std::string("echo ") + l.beyond + " | ./prog");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("Unhandled exception ") + l.exception + " in box deep\n");
    EXPECT_EQ(r.status, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ProgramLimits, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Unboxed" : "Boxed"; });

}  // namespace

}  // namespace program_limits_test
