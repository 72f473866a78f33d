// Programs laid out as the translator writes them run with the runtime
// library in both modes.
#include <map>

#include "machine.h"

namespace {

class Program : public ::testing::TestWithParam<bool> {};

// Builds a program of the programs folder in the mode of the test and runs it.
orvotest::RunResult buildAndRun(const std::string &program, bool unboxed,
                                const std::map<std::string, std::string> &files = {}) {
  orvotest::Sandbox box;
  for (const char *f : {"program.h", ""}) {
    std::string name = *f ? f : program;
    box.write(name, orvotest::readFile(ORVO_RTS_PROGRAMS "/" + name));
  }
  for (auto &[name, text] : files) box.write(name, text);
  std::vector<std::string> flags;
  if (unboxed) flags.push_back("-DUNBOXED");
  auto built = rtstest::compileWithRuntime(box, program, flags);
  EXPECT_EQ(built.status, 0) << built.err;
  return box.run(box.dir() + "/prog", {});
}

TEST_P(Program, RunsToItsEnd) {
  struct Case {
    const char *program, *input, *out;
  } cases[] = {
      {"counter.c", "", "1\n2\n3\n4\n5\n"},
      {"doubler.c", "1 2\n3", "2\n4\n6\n"},  // the last value without a newline
  };
  for (auto &c : cases) {
    auto r = buildAndRun(c.program, GetParam(), {{"in.txt", c.input}});
    EXPECT_EQ(r.out, c.out) << c.program;
    EXPECT_EQ(r.err, "") << c.program;
    EXPECT_EQ(r.status, 0) << c.program;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Program, ::testing::Values(false, true), rtstest::modeName);

}  // namespace
