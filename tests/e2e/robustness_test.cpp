// Programs at the edge of what poamc meets: they end in a result or a clear
// error, never in a crash.
#include <gtest/gtest.h>

#include <string>

#include "run_tool.h"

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

}  // namespace

namespace {

// The parse stack holds every unclosed bracket: a long run of them ends in
// the parse error, not in exhausted memory.
TEST(Robustness, LongRunOfOpeningBrackets) {
  Sandbox box;
  box.write("prog.orvo", std::string(2'000'000, '('));
  RunResult r = box.run(orvotest::poamc(), {"-a", "--nt", "--nc", "prog.orvo"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "poamc: Parse error at end of file\n\n");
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
    EXPECT_NE(r.out.find("-- found these pragmas: [(\"POAMC_OPTS\",\"-v\")]\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("x = 1<<Nothing>>\n"), std::string::npos) << r.out;
  }
}

}  // namespace
