// What the resource-analysis path excludes stops it with one message. The
// programs of tests/e2e/fixtures/analysis_shapes that it takes (strings
// built with ++, vectors sized by a literal count or a local signature,
// vecmap into a vector no written type names, vectors of union values)
// are run whole by analysis_whole_test.
#include <gtest/gtest.h>

#include "analysis_support.h"

namespace analysis_shapes_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

RunResult poamc(const Sandbox& box, const std::vector<std::string>& args) {
  return box.run(orvotest::poamc(), args, orvotest::standInFirst());
}

// What the analysis excludes: one message with the place, status 1, and
// the code of the program as without -r.
TEST(AnalysisShapes, ExcludedConstructsStopWithOneMessage) {
  const std::string box =
      "box b\nin (n :: int 32)\nout (s :: int 32)\nmatch\n  n -> f n;\n"
      "stream input from \"std_in\";\nstream output to \"std_out\";\nwire b (input) (output);\n";
  struct Case {
    std::string what, functions, message;
  };
  for (const Case& c : std::vector<Case>{
           {"a polymorphic function",
            "map :: (a -> b) -> [a] -> [b];\nmap g [] = [];\nmap g (x : xs) = g x : map g xs;\n"
            "inc :: int 32 -> int 32;\ninc x = x + 1;\nf :: int 32 -> int 32;\nf n = length (map inc [n]);\n",
            "3:10: 'map' is polymorphic: ':' is applied at the type t1,[t1] ->[t1]; the resource analysis needs "
            "monomorphic functions"},
           {"a vector whose count is read",
            "step :: int 32 -> int 32 -> int 32;\nstep i acc = i + acc;\n"
            "add :: int 32 -> int 32 -> int 32;\nadd x y = x + y;\n"
            "f :: int 32 -> int 32;\nf n = vecfoldr (vecmake n step 0) 0 add;\n",
            "6:17: the resource analysis needs the size of the vector that 'vecmake' makes in 'f' (vector t17 of (int "
            "{size 32})): give the count as a literal or the value a type signature"},
           {"an empty vector whose elements are read",
            "inc :: int 32 -> int 32;\ninc i = i + 1;\nadd :: int 32 -> int 32 -> int 32;\nadd x y = x + y;\n"
            "f :: int 32 -> int 32;\nf n = vecfoldr (vecmap (vecdef 0 inc) inc) n add;\n",
            "6:17: 'vecmap' in 'f' reads the elements of an empty vector (vector 0 of (int {size 32})); the resource "
            "analysis takes vectors of at least one element"},
           {"a vector of functions",
            "add :: int 32 -> int 32 -> int 32;\nadd a b = a + b;\n"
            "f :: int 32 -> int 32;\nf n = let g = (vecmap << n, 2 >> add) @ 2 in g n;\n",
            "4:16: 'vecmap' in 'f' makes a vector of functions (vector 2 of (int {size 32})->(int {size 32})); the "
            "resource analysis takes vectors of values only"},
           {"a fold to a function",
            "addf :: int 32 -> (int 32 -> int 32) -> int 32 -> int 32;\naddf k g x = g (x + k);\n"
            "ident :: int 32 -> int 32;\nident x = x;\n"
            "f :: int 32 -> int 32;\nf n = vecfoldr << 1, n >> ident addf 0;\n",
            "6:7: 'vecfoldr' in 'f' folds to a function ((int {size 32}) ->(int {size 32})); the resource analysis "
            "takes folds to values only"},
           {"a vector larger than the analysis writes",
            "big :: vector 9223372036854775807 of int 32 -> int 32;\nbig v = 1;\nf :: int 32 -> int 32;\nf n = n;\n",
            "the resource analysis cannot represent the vector type vector 9223372036854775807 of int in 'big': it "
            "takes vectors of up to 65536 elements"},
       }) {
    Sandbox sandbox;
    sandbox.write("p.orvo", c.functions + box);
    RunResult plain = poamc(sandbox, {"p.orvo"});
    ASSERT_EQ(plain.status, 0) << c.what << plain.err;
    for (const char* option : {"-r", "-R"}) {
      RunResult r = poamc(sandbox, {option, "p.orvo"});
      EXPECT_EQ(r.status, 1) << c.what;
      EXPECT_EQ(r.err, "poamc: " + c.message + "\n") << c.what << option;
    }
  }
}

}  // namespace

}  // namespace analysis_shapes_test
