// Programs as a new user writes them, through the staged tool chain: values
// in a wrong format on an input stream, the OAM of a function whose literal
// patterns take the size its signature declares, open types refused for
// unboxed code with the definition named, and the m32c C of every example
// for every C compiler. (Their outputs in all layouts: layouts_agree_test.)
#include <gtest/gtest.h>

#include "example_run.h"
#include "run_tool.h"

namespace right_values_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

const std::string stage = ORVO_STAGE;

std::string skipped(const std::string& token) {
  return "stream input: skipped \"" + token + "\": not a value of its type\n";
}

// pipeline adds 9 to each number it reads; a bad token is skipped whole,
// named on standard error, and the next value is read.
TEST(RightValues, MalformedInputIsSkippedTokenByToken) {
  const std::string big(1 << 20, 'a');
  const struct {
    std::string input, out, err;
  } rows[] = {
      {"1\n--5\n.5\n1.2\n7\n", "10\n16\n", skipped("--5") + skipped(".5") + skipped("1.2")},
      {"1.2\n", "", skipped("1.2")},
      {"12a5 3\n", "12\n", skipped("12a5")},
      {"x\n", "", skipped("x")},
      {"3 7x", "12\n", skipped("7x")},  // the last token, without a newline
      {big + "\n2\n", "11\n", skipped(big.substr(0, 40) + "...")},
  };
  for (const bool unboxed : {false, true}) {
    orvotest::Chain chain;
    const Sandbox& box = chain.box();
    box.write("pipeline.orvo", orvotest::readFile(std::string(ORVO_EXAMPLES) + "/pipeline.orvo"));
    std::vector<std::string> args = {"-cflags", "-fsanitize=address,undefined -fno-sanitize-recover=undefined"};
    if (unboxed) args.push_back("-box");
    args.push_back("pipeline.orvo");
    RunResult built = chain.orvoc(args);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    for (const auto& row : rows) {
      SCOPED_TRACE(row.input.substr(0, 20) + (unboxed ? " unboxed" : " boxed"));
      box.write("in.txt", row.input);
      RunResult r = box.run("sh", {"-c", "exec ./pipeline < in.txt"});
      EXPECT_EQ(r.out, row.out);
      EXPECT_EQ(r.err, row.err);
      EXPECT_EQ(r.status, 0);
    }
  }
}

RunResult poamcIn(const Sandbox& box, const std::string& name) {
  return box.run(stage + "/bin/poamc", {"-t", name + ".orvo"});
}

// The literal patterns of loop take int 32 from its signature, and so do the
// operations on its parameters.
TEST(RightValues, LiteralPatternsTakeTheDeclaredSize) {
  Sandbox box;
  box.copyFixture("values/signature_params.orvo", "p.orvo");
  RunResult r = poamcIn(box, "p");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string oam = box.read("p.oam");
  EXPECT_NE(oam.find("Label \"f_loop_0\"\nMatchRule\nMatchInt 0\n"), std::string::npos) << oam;
  EXPECT_NE(oam.find("CallPrim \"-\" \"i32\"\n"), std::string::npos) << oam;
  EXPECT_NE(oam.find("CallPrim \"+\" \"i32\"\n"), std::string::npos) << oam;
  EXPECT_EQ(oam.find("CallPrim \"-\" \"i\"\n"), std::string::npos) << oam;
  EXPECT_EQ(oam.find("CallPrim \"+\" \"i\"\n"), std::string::npos) << oam;
}

// A value whose type stays open compiles for boxed code; poamc names where
// it stands, and the unboxed translator refuses it.
TEST(RightValues, OpenTypesAreNamedAndRefusedForUnboxedCode) {
  Sandbox box;
  box.write("p.orvo", "shown x = x as string;\nexpression shown 3;\n");
  RunResult r = poamcIn(box, "p");
  EXPECT_EQ(r.err, "WARNING: open type ? of show in function shown at 1:13; the unboxed translator refuses it\n");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> translate = {"-q", "-l", stage + "/share/oam2c", "p.oam"};
  RunResult unboxed = box.run(stage + "/bin/oam2c", translate);
  EXPECT_NE(unboxed.err.find("ERROR: Badly typed show :: ? at OAM line 10\n"), std::string::npos) << unboxed.err;
  EXPECT_NE(unboxed.status, 0);
  std::vector<std::string> boxed = translate;
  boxed.insert(boxed.begin(), "-nub");
  EXPECT_EQ(box.run(stage + "/bin/oam2c", boxed).status, 0);
}

// Without INSTRUMENTATION (gcc) the statistics calls are nothing; with it
// (renesas, iar) the arrays they fill are there.
TEST(RightValues, M32cCCompilesForEveryCompiler) {
  for (const char* name :
       {"closures", "counter", "data", "expressions", "ffi", "hello", "merge", "pipeline", "timeout", "typed"}) {
    for (const char* compiler : {"gcc", "renesas", "iar"}) {
      SCOPED_TRACE(std::string(name) + " " + compiler);
      orvotest::Chain chain;
      const Sandbox& box = chain.box();
      box.write(std::string(name) + ".orvo", orvotest::readFile(std::string(ORVO_EXAMPLES) + "/" + name + ".orvo"));
      std::vector<std::string> args = chain.fakes();
      args.insert(args.end(), {"-poamc", stage + "/bin/poamc", "-oam2c", stage + "/bin/oam2c", "-oam2cconfig",
                               stage + "/share/oam2c", "-arch", "m32c", "-compiler", compiler, std::string(name) + ".orvo"});
      RunResult made = chain.orvoc(args);
      ASSERT_EQ(made.status, 0) << made.out << made.err;
      RunResult cc = box.run(ORVO_CC, {"-std=gnu99", "-fsyntax-only", "-I" + stage + "/include/orvoc",
                                       std::string(name) + ".c"});
      EXPECT_EQ(cc.status, 0) << cc.err;
    }
  }
}

// mod, which the resource analysis refuses on floats, is the float remainder
// as % is (values/remainders: % in every layout).
TEST(RightValues, ModOnFloatsIsTheFloatRemainder) {
  for (const bool unboxed : {false, true}) {
    SCOPED_TRACE(unboxed ? "unboxed" : "boxed");
    orvotest::Chain chain;
    const Sandbox& box = chain.box();
    box.write("m.orvo", "expression 4.25 mod 1.5;\nexpression (-4.25) mod 1.5;\n");
    std::vector<std::string> args = {"m.orvo"};
    if (unboxed) args.insert(args.begin(), "-box");
    RunResult built = chain.orvoc(args);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    RunResult r = box.run("./m", {});
    EXPECT_EQ(r.out, "1.25\n-1.25\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

}  // namespace

}  // namespace right_values_test
