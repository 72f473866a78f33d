// The examples compile with the staged orvoc, boxed and unboxed (-box), and
// run under the address and undefined-behaviour sanitizers with their
// expected output and status 0.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_tool.h"

using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

const std::string examples = ORVO_EXAMPLES;

class ExamplesRun : public ::testing::TestWithParam<bool> {};

TEST_P(ExamplesRun, GiveTheirExpectedOutput) {
  for (const char* name : {"counter", "pipeline", "hello", "merge"}) {
    SCOPED_TRACE(name);
    Sandbox box;
    std::string x = name;
    box.write(x + ".orvo", orvotest::readFile(examples + "/" + x + ".orvo"));
    bool input = std::filesystem::exists(examples + "/" + x + ".in");
    box.write("in.txt", input ? orvotest::readFile(examples + "/" + x + ".in") : "");
    std::vector<std::string> args = {"-cflags", "-fsanitize=address,undefined -fno-sanitize-recover=undefined"};
    if (GetParam()) args.push_back("-box");
    args.push_back(x + ".orvo");
    RunResult built = box.run(std::string(ORVO_STAGE) + "/bin/orvoc", args);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    RunResult r = box.run("sh", {"-c", "./" + x + " < in.txt"});
    EXPECT_EQ(r.out, orvotest::readFile(examples + "/" + x + ".expected"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExamplesRun, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Unboxed" : "Boxed"; });

}  // namespace
