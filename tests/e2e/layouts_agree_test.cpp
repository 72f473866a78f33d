// Every program with an expected output (the examples, and the end-to-end
// fixtures that have one, those of values/ among them) built by the staged orvoc three ways: boxed and
// unboxed for nix, and in the m32c layout, compiled and run on this machine;
// boxed and unboxed once more optimised, where the running code keeps the
// stack registers in locals.
// The m32c layout reserves exactly the stack and heap the cost model gives
// its boxes, with no margin, so a figure that is too small ends the program:
// the three runs must give the same output, nothing on standard error and
// status 0, and the output must be the expected one. A program with a
// NAME.err file stops instead: with that on standard error and status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "example_run.h"
#include "run_tool.h"

namespace layouts_agree_test {

namespace {

struct Program {
  std::string dir, name;
  // Built optimised too; division's program is 166 KB of C in one function,
  // which the optimiser takes minutes over under the sanitizers.
  bool optimised = true;
  // Built unboxed too; the unboxed translator takes no union on an output,
  // so a program that prints unions runs boxed and in the m32c layout only.
  bool unboxed = true;
};

std::vector<Program> programs() {
  std::vector<Program> out;
  for (const char* name :
       {"closures", "counter", "data", "expressions", "ffi", "hello", "merge", "pipeline", "timeout", "typed"})
    out.push_back({ORVO_EXAMPLES, name});
  for (const char* name : {"three_exprs", "rates", "mixed_wiring"}) out.push_back({orvotest::fixture("programs"), name});
  out.push_back({orvotest::fixture("signatures"), "add"});
  for (const char* name : {"result_types", "element_types", "signature_params", "bool_coercion", "closure_calls",
                           "vector_indices", "vecmap_calls", "vecfoldr_calls", "vecdef_calls", "vecdef_sizes",
                           "remainders", "division", "division_by_zero", "tail_loop_expression", "tail_loop_rule",
                           "tail_combinator", "tail_call_arguments", "tail_call_in_case", "box_names",
                           "string_lengths", "vecdef_in_rule", "word_order", "expression_texts", "foreign_bound",
                           "nat_order", "one_constructor", "let_stack", "sized_places"})
    out.push_back({orvotest::fixture("values"), name, std::string(name) != "division"});
  out.push_back({orvotest::fixture("values"), "unsigned_unions", true, false});
  return out;
}

// A box header without figures: the program is above the levels the cost
// model bounds, and the translator gives the box this many cells.
constexpr long noFigure = 10000;

// The largest heap and stack figures of the box headers of OAM text.
std::pair<long, long> boxFigures(const std::string& oam) {
  std::istringstream lines(oam);
  std::string line;
  long heap = 0, stack = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("Box \"", 0) != 0) continue;
    std::istringstream words(line);
    std::string word, name;
    long h = 0, s = 0;
    words >> word >> std::quoted(name) >> std::quoted(name) >> h >> s;
    heap = std::max(heap, h == 0 ? noFigure : h);
    stack = std::max(stack, s == 0 ? noFigure : s);
  }
  return {heap, stack};
}

// The m32c C reserves what the box headers ask for, no more.
void expectExactSizes(const orvotest::Sandbox& box, const std::string& name) {
  auto [heap, stack] = boxFigures(box.read(name + ".oam"));
  const std::string c = box.read(name + ".c");
  EXPECT_NE(c.find("#define ORVOHEAPSIZE " + std::to_string(heap) + " "), std::string::npos) << heap;
  EXPECT_NE(c.find("#define ORVOSTACKSIZE " + std::to_string(stack) + " "), std::string::npos) << stack;
}

class LayoutsAgree : public ::testing::TestWithParam<Program> {};

TEST_P(LayoutsAgree, BoxedUnboxedAndM32cGiveTheExpectedOutput) {
  const Program& p = GetParam();
  const std::string expected = orvotest::readFile(p.dir + "/" + p.name + ".expected");
  const std::string errors = p.dir + "/" + p.name + ".err";
  const std::string expectedErr = std::filesystem::exists(errors) ? orvotest::readFile(errors) : "";
  const std::string optimised = std::string("-O2 ") + orvotest::sanitizedCFlags;
  const struct {
    const char* layout;
    std::vector<std::string> options;
  } layouts[] = {{"boxed", {}},
                 {"unboxed", {"-box"}},
                 {"m32c", {"-arch", "m32c"}},
                 {"boxed -O2", {"-cflags", optimised}},
                 {"unboxed -O2", {"-box", "-cflags", optimised}}};
  std::vector<orvotest::RunResult> runs;
  std::vector<const char*> ran;  // the layout of each run
  for (const auto& l : layouts) {
    if (!p.optimised && !l.options.empty() && l.options.back() == optimised) continue;
    if (!p.unboxed && !l.options.empty() && l.options.front() == "-box") continue;
    SCOPED_TRACE(l.layout);
    auto inspect = [&](const orvotest::Sandbox& box) {
      if (std::string(l.layout) == "m32c") expectExactSizes(box, p.name);
    };
    runs.push_back(orvotest::programRun(p.dir, p.name, l.options, inspect));
    ran.push_back(l.layout);
    EXPECT_EQ(runs.back().out, expected);
    EXPECT_EQ(runs.back().err, expectedErr);
    EXPECT_EQ(runs.back().status, expectedErr.empty() ? 0 : 1);
  }
  for (size_t i = 1; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].out, runs[0].out) << ran[i];
    EXPECT_EQ(runs[i].status, runs[0].status) << ran[i];
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, LayoutsAgree, ::testing::ValuesIn(programs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace layouts_agree_test
