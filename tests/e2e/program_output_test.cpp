// poamc writes the program's OAM text and "orvostubs.c": byte-exact listings
// of small programs, the one-line display of -c, the stub file, and runs
// that fail and write neither file. Every listing is read back by oam2c.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace program_output_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

std::string fixture(const std::string& name) { return orvotest::readFile(orvotest::fixture("programs/" + name)); }

RunResult compile(Sandbox& box, const std::string& stem, std::vector<std::string> args = {}) {
  box.copyFixture("programs/" + stem + ".orvo", stem + ".orvo");
  args.push_back(stem + ".orvo");
  return box.run(orvotest::poamc(), args);
}

// oam2c reads the listing and its filters accept it.
void expectOam2cReads(const Sandbox& box, const std::string& oam) {
  for (const char* f : {"arch_macro.txt", "arch_macro_unboxed.txt", "arch_io_m32c.txt", "arch_io_nix.txt"})
    box.copyFixture(std::string("oam2c/lib/") + f, std::string("lib/") + f);
  RunResult r = box.run(orvotest::oam2c(), {"-nb", "-q", "-doam", "-l", "lib", oam});
  EXPECT_EQ(r.status, 0) << oam << ": " << r.err;
}

const std::string emptyStubs =
    "#include \"am.h\" /* @NOTE: for eoami use \"ccall.h\" */\n"
    "CCALL ccalls[] = {};\n"
    "unsigned nccalls = sizeof(ccalls)/sizeof(CCALL);\n";

}  // namespace

TEST(ProgramOutput, GoldenListings) {
  struct Case {
    std::string stem;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"sum", {}, ""},
      {"streams", {}, ""},
      // The name pass would refuse the repeated exception.
      {"union_exn", {"--nc"}, ""},
      {"fair_box", {}, ""},
      {"three_exprs", {}, "WARNING: oami can't handle multiple expressions\n"},
  };
  for (const Case& c : cases) {
    Sandbox box;
    RunResult r = compile(box, c.stem, c.args);
    EXPECT_EQ(r.out, "-- importing " + c.stem + ".orvo\n");
    EXPECT_EQ(r.err, c.err) << c.stem;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(box.read(c.stem + ".oam"), fixture(c.stem + ".oam")) << c.stem;
    EXPECT_EQ(box.read("orvostubs.c"), emptyStubs);
    expectOam2cReads(box, c.stem + ".oam");
  }
}

TEST(ProgramOutput, StubFile) {
  Sandbox box;
  RunResult r = compile(box, "stubs");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(box.read("orvostubs.c"), fixture("stubs.orvostubs.c"));
  expectOam2cReads(box, "stubs.oam");
}

TEST(ProgramOutput, DisplayOfTheCode) {
  Sandbox box;
  RunResult r = compile(box, "sum", {"-c"});
  std::string listing = fixture("sum.oam");
  // One line: the instructions of the listing, separated by commas.
  std::string joined;
  size_t from = 0;
  for (size_t nl; (nl = listing.find('\n', from)) != std::string::npos; from = nl + 1)
    if (nl > from) joined += (joined.empty() ? "" : ",") + listing.substr(from, nl - from);
  EXPECT_EQ(r.out, "-- importing sum.orvo\n[" + joined + "]\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(box.exists("sum.oam") || box.exists("orvostubs.c"));
}

TEST(ProgramOutput, FailuresWriteNothing) {
  struct Case {
    std::string program, err;
  } cases[] = {
      // A box named like a runtime entry.
      {"box s_read in (i :: int 32) out (o :: int 32) match x -> x;\n"
       "stream ins from \"std_in\";\nstream outs to \"std_out\";\nwire s_read (ins) (outs);\n",
       "poamc: duplicate label in the generated code: s_read\n"},
      // A header is a whole word: the C name would be "foo.hpp".
      {"foreign import ccall \"foo.hpp bar\" f :: int 32 -> int 32;\nexpression 1;\n",
       "poamc: foreign import f: \"foo.hpp\" is not a C identifier\n"},
      {"foreign import ccall \"f\" f :: [int 32] -> int 32;\nexpression 1;\n",
       "poamc: can't pass variable size type:[int 32]\n"},
      // div is integer division; on floats (a parameter, a literal) it has no code.
      {"half :: float 32 -> float 32;\nhalf x =\n  x div 2.0;\nexpression half 3.0;\n",
       "poamc: 'div' not defined for floats at 3:5 (/ divides floats)\n"},
      {"expression 1.0 + 4.25 div 1.5;\n", "poamc: 'div' not defined for floats at 1:23 (/ divides floats)\n"},
      {"box b in (i :: int 32) out (o :: int 32) match x -> x;\n"
       "stream ins from \"std_in\";\nstream outs to \"std_out\";\nwire b (ins) (outs);\n",
       "poamc: PANIC: level of code is higher than required: FSMOrvo actual, HWOrvo requested\n"},
  };
  for (const Case& c : cases) {
    Sandbox box;
    box.write("prog.orvo", c.program);
    std::vector<std::string> args{"prog.orvo"};
    if (c.err.find("level") != std::string::npos) args.insert(args.begin(), {"-l", "HW"});
    RunResult r = box.run(orvotest::poamc(), args);
    EXPECT_EQ(r.err, c.err) << c.program;
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(box.exists("prog.oam") || box.exists("orvostubs.c")) << c.program;
  }
}

}  // namespace program_output_test
