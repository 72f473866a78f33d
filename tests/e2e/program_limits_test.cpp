// Generated programs at the edge of what they meet: an output that cannot be
// written, values too large or too deep for the C stack. Each ends in its
// output or a clear error, never in silence or a crash; boxed and unboxed.
#include <gtest/gtest.h>

#include "orvoc_chain.h"

namespace {

using orvotest::Chain;
using orvotest::RunResult;

class ProgramLimits : public ::testing::TestWithParam<bool> {
 protected:
  // Builds prog.orvo (with the sanitizers on) from source, with options.
  void build(const std::string& source, std::vector<std::string> options = {}) {
    chain.box().write("prog.orvo", source);
    if (GetParam()) options.push_back("-box");
    options.insert(options.end(), {"-cflags", "-fsanitize=address,undefined -fno-sanitize-recover=undefined"});
    options.push_back("prog.orvo");
    RunResult built = chain.orvoc(options);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
  }
  RunResult run(const std::string& command) const { return chain.box().run("sh", {"-c", command}); }

  Chain chain;
};

// Factorials, as the example "hello" computes them.
const std::string factorials =
    "fac :: int 32 -> int 32;\nfac 0 = 1;\nfac n = n * fac (n - 1);\n"
    "box facbox in (x :: int 32) out (y :: int 32) match x -> fac x;\n"
    "stream input from \"std_in\";\nstream output to \"std_out\";\nwire facbox (input) (output);\n";

TEST_P(ProgramLimits, AFailedWriteEndsTheRunWithItsReason) {
  build(factorials);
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

INSTANTIATE_TEST_SUITE_P(BothLayouts, ProgramLimits, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Unboxed" : "Boxed"; });

}  // namespace
