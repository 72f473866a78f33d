// Several top-level expressions are printed in the order they stand in the
// source, whatever the order the type checker took them in: the program of
// three expressions built with the staged orvoc, boxed and unboxed (-box),
// and run under the address and undefined-behaviour sanitizers.
#include <gtest/gtest.h>

#include "example_run.h"
#include "run_tool.h"

namespace expression_order_run_test {

namespace {

class ExpressionOrder : public ::testing::TestWithParam<bool> {};

TEST_P(ExpressionOrder, OutputFollowsTheSource) {
  orvotest::expectProgramRuns(orvotest::fixture("programs"), "three_exprs",
                              GetParam() ? std::vector<std::string>{"-box"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExpressionOrder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Unboxed" : "Boxed"; });

}  // namespace

}  // namespace expression_order_run_test
