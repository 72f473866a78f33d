// Several top-level expressions are printed in the order they stand in the
// source, whatever the order the type checker took them in: the program of
// three expressions built with the staged orvoc, boxed and unboxed (-box),
// and run under the address and undefined-behaviour sanitizers.
#include <gtest/gtest.h>

#include "run_tool.h"

using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

class ExpressionOrder : public ::testing::TestWithParam<bool> {};

TEST_P(ExpressionOrder, OutputFollowsTheSource) {
  Sandbox box;
  box.copyFixture("programs/three_exprs.orvo", "three.orvo");
  std::vector<std::string> args = {"-cflags", "-fsanitize=address,undefined -fno-sanitize-recover=undefined"};
  if (GetParam()) args.push_back("-box");
  args.push_back("three.orvo");
  RunResult built = box.run(std::string(ORVO_STAGE) + "/bin/orvoc", args);
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  RunResult r = box.run("./three", {});
  EXPECT_EQ(r.out, "1\nc\n5\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExpressionOrder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Unboxed" : "Boxed"; });

}  // namespace
