// Definitions with signatures are compiled at their declared types: their OAM
// text names only sized types, literals take the sizes of their context, and
// such programs run boxed and unboxed.
#include <gtest/gtest.h>

#include "example_run.h"
#include "run_tool.h"

namespace signature_run_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

std::string fixture(const std::string& name) { return orvotest::readFile(orvotest::fixture("signatures/" + name)); }

const std::string io = "stream input from \"std_in\"; stream output to \"std_out\"; wire b (input) (output);\n";

TEST(Signatures, AddCompilesToItsGoldenListing) {
  Sandbox box;
  box.copyFixture("signatures/add.orvo", "add.orvo");
  RunResult r = box.run(orvotest::poamc(), {"add.orvo"});
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(r.status, 0);
  const std::string oam = box.read("add.oam");
  EXPECT_EQ(oam, fixture("add.oam"));
  EXPECT_EQ(oam.find('?'), std::string::npos) << oam;
}

// Each program's -a display holds the text shown, and its OAM text no type
// with an unknown part.
TEST(Signatures, LiteralsTakeTheSizeOfTheirContext) {
  const std::string i32 = "<<Just (int {size 32})>>";
  const struct {
    std::string what, source, shown;
  } cases[] = {
      {"a literal operand of a function with a signature",
       "inc :: int 32 -> int 32; inc n = n + 1; "
       "box b in (x :: int 32) out (y :: int 32) match z -> inc z; " +
           io,
       "inc n" + i32 + " = (n" + i32 + " + 1" + i32 + ")" + i32 + "\n"},
      {"a literal first, beside a sized operand", "box b in (x :: int 32) out (y :: int 32) match n -> 2 * n; " + io,
       "(2" + i32 + " * n" + i32 + ")" + i32},
      {"a recursive function with its signature after it",
       "f x = if x == 0 then 0 else f (x - 1); f :: int 32 -> int 32; "
       "box b in (x :: int 32) out (y :: int 32) match z -> f z; " +
           io,
       "(x" + i32 + " == 0" + i32 + ")"},
      {"literals of a local definition",
       "box b in (x :: int 32) out (y :: int 32) match n -> let k = 3 in k * n; " + io,
       "(k" + i32 + " * n" + i32 + ")" + i32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.write("prog.orvo", c.source);
    RunResult r = box.run(orvotest::poamc(), {"-a", "prog.orvo"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << r.out;
    r = box.run(orvotest::poamc(), {"prog.orvo"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(box.read("prog.oam").find('?'), std::string::npos) << box.read("prog.oam");
  }
}

// Without a sized context a literal keeps the size its value needs; two
// literals that meet take the wider size.
TEST(Signatures, LiteralsWithoutASizedContext) {
  Sandbox box;
  box.write("prog.orvo", "g x = x + 1000; h = 1 + 200;\n");
  RunResult r = box.run(orvotest::poamc(), {"--nc", "-a", "prog.orvo"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  const std::string i11 = "<<Just (int {size 11})>>", i9 = "<<Just (int {size 9})>>";
  EXPECT_NE(r.out.find("g x" + i11 + " = (x" + i11 + " + 1000" + i11 + ")" + i11), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(1" + i9 + " + 200" + i9 + ")" + i9), std::string::npos) << r.out;
}

// A literal that does not fit the size it takes from a declaration is named
// with its place and wraps there; one that fits, or keeps its own size (the
// product, coerced after it is computed), is not named.
TEST(Signatures, ALiteralThatDoesNotFitItsDeclaredTypeWraps) {
  const std::string source =
      "small :: int 8;\n"
      "small = 300;\n"
      "low :: int 8;\n"
      "low = (-128);\n"
      "big :: int 32;\n"
      "big = 3000000000;\n"
      "f :: int 8 -> int 32;\n"
      "f 200 = 1;\n"
      "f x = 0;\n"
      "box b in (x :: int 8) out (y :: int 8) match n -> n + 1000 + small + low + (1000 * 1000) as int 8;\n" +
      io;
  const std::string warnings =
      "WARNING: literal 300 at 2:9 does not fit its type int 8; it wraps to 44\n"
      "WARNING: literal 3000000000 at 6:7 does not fit its type int 32; it wraps to -1294967296\n"
      "WARNING: literal 1000 at 10:55 does not fit its type int 8; it wraps to -24\n";
  // A pattern is named when its function is compiled.
  const std::string pattern = "WARNING: literal 200 at 8:3 does not fit its type int 8; it wraps to -56\n";
  Sandbox box;
  box.write("prog.orvo", source);
  RunResult r = box.run(orvotest::poamc(), {"prog.orvo"});
  EXPECT_EQ(r.err, warnings + pattern);
  ASSERT_EQ(r.status, 0);
  const std::string oam = box.read("prog.oam");
  for (const char* line : {"\nMkInt 44\n", "\nMkInt (-128)\n", "\nMkInt (-24)\n", "\nMatchInt (-56)\n"})
    EXPECT_NE(oam.find(line), std::string::npos) << line;
  EXPECT_EQ(oam.find("\nMkInt 300\n"), std::string::npos);
  for (const std::vector<std::string>& layout : {std::vector<std::string>{"-q"}, {"-q", "-box"}}) {
    orvotest::Chain chain;
    chain.box().write("prog.orvo", source);
    std::vector<std::string> args = layout;
    args.push_back("prog.orvo");
    r = chain.orvoc(args);
    for (const std::string& w : {warnings, pattern}) EXPECT_NE(r.err.find(w), std::string::npos) << r.err;
    ASSERT_EQ(r.status, 0);
    r = chain.box().run("sh", {"-c", "echo 3 100 -100 | ./prog"});
    EXPECT_EQ(r.out, "-41\n56\n112\n");
    EXPECT_EQ(r.status, 0);
  }
}

class SignatureRun : public ::testing::TestWithParam<bool> {
 protected:
  std::vector<std::string> layout() const {
    return GetParam() ? std::vector<std::string>{"-box"} : std::vector<std::string>{};
  }
};

TEST_P(SignatureRun, AddRunsUnderTheSanitizers) {
  orvotest::expectProgramRuns(orvotest::fixture("signatures"), "add", layout());
}

// Unions that only signatures name, before or after the functions, as the
// argument, the result, in a tuple and in a list: each is known before its
// function is checked.
TEST_P(SignatureRun, UnionsOnlySignaturesName) {
  for (const char* name : {"argument", "result", "nested"})
    orvotest::expectProgramRuns(orvotest::fixture("signature_unions"), name, layout());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SignatureRun, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Unboxed" : "Boxed"; });

}  // namespace

}  // namespace signature_run_test
