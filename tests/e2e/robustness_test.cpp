// Programs at the edge of what poamc meets: they end in a result or a clear
// error, never in a crash.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <string>

#include "cpu_time.h"
#include "run_tool.h"

namespace robustness_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

// Every phase recurses over the tree; some thousands of nested applications
// once ran out of the usual stack.
TEST(Robustness, DeeplyNestedApplications) {
  const int depth = 5000;
  std::string source = "x = f ";
  for (int i = 1; i < depth; ++i) source += "(f ";
  source += "1" + std::string(depth - 1, ')') + ";\n";
  std::string shown = "(f 1<<Nothing>>)<<Nothing>>";
  for (int i = 1; i < depth; ++i) shown = "(f (" + shown + ")<<Nothing>><<Rax5: Nothing>>)<<Nothing>>";
  Sandbox box;
  box.write("prog.orvo", source);
  RunResult r = box.run(orvotest::poamc(), {"-a", "--nt", "--nc", "prog.orvo"});
  ASSERT_EQ(r.status, 0) << r.err.substr(0, 400);
  EXPECT_EQ(r.err, "");
  // The texts run to some hundred kilobytes: compared without printing them.
  EXPECT_TRUE(r.out == "-- importing prog.orvo\nmodule \nx = " + shown + "\n\n") << r.out.substr(0, 400);
}

// Long operator chains are regrouped and shown in time linear in their
// length: a chain that groups to the left, and conses that end in no list
// (regrouping each node as it is made, and copying the text below each
// level, once took minutes for such chains).
TEST(Robustness, LongOperatorChains) {
  const int terms = 20000;
  const std::string a = "a<<Nothing>>", close = ")<<Nothing>>";
  std::string diff = "x = a", cons = "y = a", diffShown, consShown;
  for (int i = 1; i < terms; ++i) {
    diff += " - a";
    cons += " : a";
  }
  cons += " : b";
  for (int i = 1; i < terms; ++i) diffShown += "(";
  diffShown += a;
  for (int i = 1; i < terms; ++i) diffShown += " - " + a + close;
  for (int i = 0; i < terms; ++i) consShown += "(" + a + " : ";
  consShown += "b<<Nothing>>";
  for (int i = 0; i < terms; ++i) consShown += close;
  Sandbox box;
  box.write("prog.orvo", diff + ";\n" + cons + ";\n");
  const double start = orvotest::childSeconds();  // processor time, which load hardly moves
  RunResult r = box.run(orvotest::poamc(), {"-a", "--nt", "--nc", "prog.orvo"});
  EXPECT_LT(orvotest::childSeconds() - start, 60);
  ASSERT_EQ(r.status, 0) << r.err.substr(0, 400);
  EXPECT_TRUE(r.out == "-- importing prog.orvo\nmodule \nx = " + diffShown + "\ny = " + consShown + "\n\n")
      << r.out.substr(0, 400);
}

}  // namespace

namespace {

// The parse stack holds every unclosed bracket: a long run of them ends in
// the parse error in a moment and some hundred megabytes, not in exhausted
// memory; the parse stack keeps a few words per bracket. Ten million of them
// in an optimised build; two million under the address sanitizer, whose
// unoptimised code takes minutes for ten and whose own bookkeeping of the
// freed stacks comes on top.
TEST(Robustness, LongRunOfOpeningBrackets) {
#if defined(__SANITIZE_ADDRESS__)
  const long brackets = 2'000'000, boundMiB = 1024, boundSeconds = 120;
#else
  const long brackets = 10'000'000, boundMiB = 600, boundSeconds = 10;
#endif
  Sandbox box;
  box.write("prog.orvo", std::string(brackets, '('));
  const double start = orvotest::childSeconds();  // processor time, which load hardly moves
  RunResult r = box.run(orvotest::poamc(), {"-a", "--nt", "--nc", "prog.orvo"});
  EXPECT_LT(orvotest::childSeconds() - start, boundSeconds);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "poamc: Parse error at end of file\n\n");
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  EXPECT_LT(children.ru_maxrss / 1024, boundMiB);
}

// The source file is read once, so a pipe serves as well as a file, with
// its option pragma.
TEST(Robustness, SourceFromAPipe) {
  const std::string program = "{-# POAMC_OPTS: -v #-}\nx = 1;\n";
  for (const std::string& command :
       {"printf '" + program + "' | " + orvotest::poamc() + " -a --nt --nc /dev/stdin",
        "mkfifo p && { printf '" + program + "' > p & } && " + orvotest::poamc() + " -a --nt --nc p"}) {
    Sandbox box;
    RunResult r = box.run("/bin/sh", {"-c", command});
    EXPECT_EQ(r.status, 0) << command << "\n" << r.err;
    EXPECT_NE(r.out.find("-- Options read: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("x = 1<<Nothing>>\n"), std::string::npos) << r.out;
  }
}

}  // namespace

namespace {

RunResult frontEnd(const std::string& source) {
  Sandbox box;
  box.write("prog.orvo", source);
  return box.run(orvotest::poamc(), {"-a", "--nt", "--nc", "prog.orvo"});
}

// A chain of wiring macros, each applying the one before, applied from the
// top: the first of them is the depth-th application under way.
std::string wiringChain(int depth) {
  std::string s = "box b in x :: int 32 out y :: int 32 match v -> v;\nstream input from \"std_in\";\n"
                  "stream output to \"std_out\";\nwire w0 (s, d) = wire b (s) (d);\n";
  for (int i = 1; i < depth; ++i)
    s += "wire w" + std::to_string(i) + " (s, d) = wire w" + std::to_string(i - 1) + " (s, d);\n";
  return s + "wire w" + std::to_string(depth - 1) + " (input, output);\n";
}

// Expansion stops at its bounds with an error naming what passes them,
// before it exhausts the stack or the memory.
TEST(Robustness, ExpansionBounds) {
  std::string doubling = "macro a x=x;";
  for (char m = 'b'; m <= 's'; ++m) doubling += std::string("macro ") + m + " x=" + char(m - 1) + "(" + char(m - 1) + " x);";
  std::string sums = "macro M0 x = x;", constants = "constant C0 = 1;";
  for (int i = 1; i < 40; ++i) {
    std::string n = std::to_string(i), p = std::to_string(i - 1);
    sums += "macro M" + n + " x = M" + p + " x + M" + p + " x;";
    constants += "constant C" + n + " = C" + p + " + C" + p + ";";
  }
  const std::string box = "box b in x :: int 32 out y :: int 32 match v -> v;\n";
  // Copies of copies: each count under the bound, their product over it.
  const std::string nestedBoxes = "box b0 in x :: int 32 out y :: int 32 match v -> v;\n"
                                  "box b1 in x :: int 32 out y :: int 32 match v -> v boxes replicate b0 as c * 1000; end;\n"
                                  "replicate b1 as d * 2000;\n";
  struct Case {
    std::string source, err;
  } cases[] = {
      {doubling + "expression s 1;", "poamc: expansion of macro b nests deeper than 10000 levels\n"},
      {sums + "expression M39 1;", "poamc: expansion of macro M28 expands more than 250000 bodies\n"},
      {constants + "expression C39;", "poamc: expansion of macro C1 expands more than 250000 bodies\n"},
      {wiringChain(10'001), "poamc: expansion of macro w0 nests deeper than 10000 levels\n"},
      {box + "replicate b as c * 1000000000;", "poamc: replication of b as c makes 1000000000 copies, more than 1000000\n"},
      {box + "replicate b as c * 1000;\nfor i = 1 to 1000000000 wire c{i}.y to c{i}.x;",
       "poamc: for loop over i makes 1000000000 copies, more than 1000000\n"},
      {box + "replicate b as c * 1000;\nfor i = 1 to 1000 for j = 1 to 2000 wire c{i}.y to c{i}.x;",
       "poamc: for loop over j makes 2000000 copies, more than 1000000\n"},
      {nestedBoxes, "poamc: replication of b0 as c makes 2000000 copies, more than 1000000\n"},
  };
  for (const Case& c : cases) {
    RunResult r = frontEnd(c.source);
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
  }
}

// Programs just under the depth bound expand.
TEST(Robustness, ExpansionJustUnderTheDepthBound) {
  std::string nested = "1";
  for (int i = 0; i < 9'999; ++i) nested = "f (" + nested + ")";
  for (const std::string& source : {"macro f x = x;\nexpression " + nested + ";\n", wiringChain(10'000)}) {
    RunResult r = frontEnd(source);
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 400);
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace

namespace {

// A list literal of 10,000 numbers and expressions nested 10,000 deep are
// checked and compiled in time and memory linear in their size: the
// substitution once grew and was applied again at every level, and the code
// generator copied the code of each part and its context into every level
// around it (minutes and gigabytes at this size).
TEST(Robustness, LongAndDeepExpressions) {
#if defined(__SANITIZE_ADDRESS__)
  const long boundMiB = 4096, boundSeconds = 200;
#else
  const long boundMiB = 1024, boundSeconds = 30;
#endif
  const std::string source = std::string(ORVO_BUILD) + "/bench/deep_source";
  for (const char* shape : {"list", "plus", "if", "let", "brackets"}) {
    Sandbox box;
    ASSERT_EQ(box.run("/bin/sh", {"-c", "'" + source + "' " + shape + " 10000 > deep.orvo"}).status, 0) << shape;
    const double start = orvotest::childSeconds();  // processor time, which load hardly moves
    RunResult r = box.run(orvotest::poamc(), {"deep.orvo"});
    EXPECT_LT(orvotest::childSeconds() - start, boundSeconds) << shape;
    EXPECT_EQ(r.status, 0) << shape << "\n" << r.err.substr(0, 400);
    EXPECT_EQ(r.err, "") << shape;
    EXPECT_TRUE(box.exists("deep.oam")) << shape;
  }
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  EXPECT_LT(children.ru_maxrss / 1024, boundMiB);
}

}  // namespace

}  // namespace robustness_test
