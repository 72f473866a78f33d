// The examples compile with the staged orvoc, boxed and unboxed (-box), and
// run under the address and undefined-behaviour sanitizers with their
// expected output and status 0.
#include <gtest/gtest.h>

#include "example_run.h"

namespace examples_run_test {

namespace {

// The examples that run as expected in both layouts.
const char* const running[] = {"counter", "pipeline", "hello",  "merge",    "ffi",
                               "timeout", "typed",    "data",   "closures", "expressions"};

class ExamplesRun : public ::testing::TestWithParam<std::tuple<const char*, bool>> {};

TEST_P(ExamplesRun, GiveTheirExpectedOutput) {
  auto [name, unboxed] = GetParam();
  orvotest::expectExampleRuns(name, unboxed ? std::vector<std::string>{"-box"} : std::vector<std::string>{});
}

std::string caseName(const ::testing::TestParamInfo<ExamplesRun::ParamType>& info) {
  return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_Unboxed" : "_Boxed");
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ExamplesRun, ::testing::Combine(::testing::ValuesIn(running), ::testing::Bool()),
                         caseName);

// The outputs, "my prog" among them, go into the working directory.
TEST(ExamplesRun, SourceNamedWithABlankInAnotherDirectory) {
  orvotest::expectExampleRuns("counter", {}, orvotest::stagedOrvoc(), "my src/my prog");
}

}  // namespace

}  // namespace examples_run_test
