// A program whose output is a pipe writes each answer before it waits for
// the next input: the factorial example, driven through a pipe pair by a
// shell that sends a number only after it has read the answer to the last.
#include <gtest/gtest.h>

#include "orvoc_chain.h"

namespace interactive_run_test {

namespace {

using orvotest::Chain;
using orvotest::RunResult;

// Sends 3, then 5, each after the answer before; a missing answer ends the
// dialogue after a few seconds with "no answer".
const char* const dialogue =
    "coproc P { exec ./hello; }\n"
    "for n in 3 5; do\n"
    "  echo $n >&${P[1]}\n"
    "  if read -t 5 line <&${P[0]}; then echo \"$n -> $line\"; else echo no answer; break; fi\n"
    "done\n"
    "exec {P[1]}>&-\n"
    "wait $P_PID\n";

class Interactive : public ::testing::TestWithParam<bool> {};

TEST_P(Interactive, AnswerSeenBeforeTheNextRead) {
  Chain chain;
  chain.box().write("hello.orvo", orvotest::readFile(std::string(ORVO_EXAMPLES) + "/hello.orvo"));
  std::vector<std::string> args = {"-cflags", "-fsanitize=address,undefined -fno-sanitize-recover=undefined"};
  if (GetParam()) args.push_back("-box");
  args.push_back("hello.orvo");
  RunResult built = chain.orvoc(args, {}, orvotest::stagedOrvoc());
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  RunResult r = chain.box().run("bash", {"-c", dialogue});
  EXPECT_EQ(r.out, "3 -> 6\n5 -> 120\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Interactive, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "unboxed" : "boxed"; });

}  // namespace

}  // namespace interactive_run_test
