// A closure sent over a wire arrives whole in the boxed and the m32c
// layouts with the sizes poamc computes: its wire takes the default room,
// since what the closure captured is no part of its type. The unboxed
// translator refuses such a wire with one message naming it.
#include <gtest/gtest.h>

#include "example_run.h"
#include "run_tool.h"

namespace closure_wire_test {

namespace {

TEST(ClosureWire, ArrivesWholeBoxedAndInM32c) {
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"-arch", "m32c"}})
    orvotest::expectProgramRuns(orvotest::fixture("programs"), "closure_wire", options);
}

TEST(ClosureWire, UnboxedTranslatorNamesTheWire) {
  orvotest::Sandbox box;
  box.copyFixture("programs/closure_wire.orvo");
  orvotest::RunResult r = box.run(orvotest::stagedOrvoc(), {"-q", "-box", "closure_wire.orvo"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE((r.out + r.err).find("ERROR: unsupported type 'mi32i32' on wire mk.0->use.0\n"), std::string::npos) << r.out << r.err;
}

}  // namespace

}  // namespace closure_wire_test
