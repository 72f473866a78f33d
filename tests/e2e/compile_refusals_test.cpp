// Programs that poamc refuses before any code is written, as a user meets
// them: an overloaded operator of a function used at two kinds, div on the
// floats that a function without a signature is used at, a bound that
// raises an exception carrying a value, a sequence of no known kind, a
// stream named like a function, a wire joining two types and an operator
// chain that no grouping makes. (The programs of the same shapes
// that run: values/overloads in layouts_agree_test.)
#include <gtest/gtest.h>

#include "run_tool.h"

namespace compile_refusals_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

// A box b whose rule is rule, reading and writing int 32 on the standard
// streams, after the declarations before.
std::string boxProgram(const std::string& before, const std::string& rule, const std::string& handler) {
  return before + "box b in (n :: int 32) out (o :: int 32)\nhandles " + handler + "\nmatch\n  n -> " + rule +
         "\nhandle " + handler + " v -> 7;\n" +
         "stream ins from \"std_in\";\nstream outs to \"std_out\";\nwire b (ins) (outs);\n";
}

const std::string spin = "spin :: int 32 -> int 32;\nspin n = spin (n - 1);\n";

TEST(CompileRefusals, OneMessageWithThePlaceAndNoFiles) {
  const struct {
    std::string program, err;
  } rows[] = {
      {"mul x y = x * y;\nexpression mul 1.5 2.0;\nexpression mul 2 3;\n",
       "'*' in function mul at 1:13 is used at float and int: write a function with a signature for each type"},
      // Through a function that calls it and a local name for it.
      {"mul x y = x * y;\nsq x = mul x x;\nexpression sq 2;\nexpression let f = mul in f 1.5 2.0;\n",
       "'*' in function mul at 1:13 is used at float and int: write a function with a signature for each type"},
      // A declared type variable has one code too.
      {"plus :: a -> a -> a;\nplus x y = x + y;\nexpression plus 1.5 2.0;\nexpression plus 2 3;\n",
       "'+' in function plus at 2:14 is used at float and int: write a function with a signature for each type"},
      {"smaller x y = min x y;\nexpression smaller 1 2;\nexpression smaller (1 as word 32) (2 as word 32);\n",
       "'min' in function smaller at 1:15 is used at int and word: write a function with a signature for each "
       "type"},
      // The refusal of the same function with a signature.
      {"half x y = x div y;\nexpression half 3.0 2.0;\n", "'div' not defined for floats at 1:14 (/ divides floats)"},
      {"exception E4 :: (vector 3 of int 32);\n" + spin +
           "box b in (n :: int 32) out (o :: vector 3 of int 32)\nhandles E4\nmatch\n"
           "  n -> (if spin n > 0 then << 1, 2, 3 >> else << 4, 5, 6 >>) within 1ms raise E4\n"
           "handle E4 v -> v;\nstream ins from \"std_in\";\nstream outs to \"std_out\";\nwire b (ins) (outs);\n",
       "exception E4 raised by the bound at 7:62 carries a value: a bound raises its exception with ()"},
      {boxProgram("exception Big :: (int 32);\n", "(length [n, n] within 400B raise Big)", "Big"),
       "exception Big raised by the bound at 5:23 carries a value: a bound raises its exception with ()"},
      // A sequence of which nothing is known, not even its kind.
      {"expression length [];\n",
       "1:12: nothing fixes the type of the sequence that length takes in expression (t0): it may be a list, a "
       "vector or a string, and no layout compiles it"},
      {boxProgram("", "n + length []", "Div0"),
       "4:10: nothing fixes the type of the sequence that length takes in box b (t6): it may be a list, a vector or "
       "a string, and no layout compiles it"},
      // A function or constant would hide the stream from its links.
      {"output :: int 32 -> int 32;\noutput n = n + 1;\nbox b in (n :: int 32) out (r :: int 32)\nmatch\n"
       "  n -> output n;\nstream input from \"std_in\";\nstream output to \"std_out\";\nwire b (input) (output);\n",
       "\n7:1: stream: output declared already as function\n"},
      {"input = 4;\nbox b in (n :: int 32) out (r :: int 32)\nmatch\n  n -> n + input;\n"
       "stream input from \"std_in\";\nstream output to \"std_out\";\nwire b (input) (output);\n",
       "\n5:1: stream: input declared already as function\n"},
      {"box a in (n :: int 32) out (r :: bool)\nmatch\n  n -> n > 1;\n"
       "box b in (n :: int 32) out (r :: int 32)\nmatch\n  n -> n;\n"
       "stream input from \"std_in\";\nstream output to \"std_out\";\nwire a (input) (b.n);\nwire b (a.r) (output);\n",
       "tc (roundabout wire a.r -> b.n mismatching constructor names or arg-list lengths): can't unify: bool with "
       "(int {size 32})"},
      {"expression 0x1 ^ 0x2 ^ 0x3;\n", "1:16: incorrect use of associative operators ^ and ^"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.program);
    Sandbox box;
    box.write("p.orvo", row.program);
    RunResult r = box.run(orvotest::poamc(), {"p.orvo"});
    EXPECT_EQ(r.err, "poamc: " + row.err + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(box.exists("p.oam") || box.exists("orvostubs.c"));
  }
}

// A bound's own exception, or one that carries (), is raised as ever.
TEST(CompileRefusals, ABoundRaisesAnExceptionWithoutAValue) {
  for (const std::string& program :
       {boxProgram("exception Late :: ();\n" + spin, "(spin n within 1ms raise Late)", "Late"),
        boxProgram(spin, "(spin n within 1ms raise Timeout)", "Timeout")}) {
    SCOPED_TRACE(program);
    Sandbox box;
    box.write("p.orvo", program);
    RunResult r = box.run(orvotest::poamc(), {"p.orvo"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

}  // namespace

}  // namespace compile_refusals_test
