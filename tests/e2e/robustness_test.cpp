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
