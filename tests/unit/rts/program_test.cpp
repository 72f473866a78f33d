// Programs laid out as the translator writes them run with the runtime
// library in both modes.
#include <map>

#include "machine.h"

namespace program_test {

namespace {

class Program : public ::testing::TestWithParam<bool> {};

// Builds a program of the programs folder in the mode of the test and runs it.
orvotest::RunResult buildAndRun(const std::string &program, bool unboxed,
                                const std::map<std::string, std::string> &files,
                                std::vector<std::string> flags) {
  orvotest::Sandbox box;
  for (const char *f : {"program.h", ""}) {
    std::string name = *f ? f : program;
    box.write(name, orvotest::readFile(ORVO_RTS_PROGRAMS "/" + name));
  }
  for (auto &[name, text] : files) box.write(name, text);
  if (unboxed) flags.push_back("-DUNBOXED");
  auto built = rtstest::compileWithRuntime(box, program, flags);
  EXPECT_EQ(built.status, 0) << built.err;
  return box.run(box.dir() + "/prog", {});
}

TEST_P(Program, RunsToItsEnd) {
  struct Case {
    const char *program, *flag, *input, *out, *err;
    int status;
  } cases[] = {
      {"counter.c", "", "", "1\n2\n3\n4\n5\n", "", 0},
      {"counter.c", "-DEXIT_AT=2", "", "1\n2\n", "", 3},  // whatever follows
      {"doubler.c", "", "1 2\n3", "2\n4\n6\n", "", 0},  // the last value without a newline
      {"initfail.c", "", "", "", "Unhandled exception Div0 in box starter\n", 1},
      {"endhandler.c", "", "1 2 3", "11\n21\n31\n-1\n", "", 0},
  };
  for (auto &c : cases) {
    std::vector<std::string> flags;
    if (*c.flag) flags.push_back(c.flag);
    auto r = buildAndRun(c.program, GetParam(), {{"in.txt", c.input}}, flags);
    EXPECT_EQ(r.out, c.out) << c.program;
    EXPECT_EQ(r.err, c.err) << c.program;
    EXPECT_EQ(r.status, c.status) << c.program;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Program, ::testing::Values(false, true), rtstest::modeName);

}  // namespace

}  // namespace program_test
