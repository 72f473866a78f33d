// What the resource-analysis path excludes stops it with one message. The
// programs of tests/e2e/fixtures/analysis_shapes that it takes (strings
// built with ++, vectors sized by a literal count or a local signature,
// vecmap into a vector no written type names, vectors of union values,
// polymorphic functions nothing live uses, empty lists whose types a call
// or a signature fixes) are run whole by analysis_whole_test.
#include <gtest/gtest.h>

#include "analysis_support.h"

namespace analysis_shapes_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

RunResult poamc(const Sandbox& box, const std::vector<std::string>& args) {
  return box.run(orvotest::poamc(), args, orvotest::standInFirst());
}

// A box over one input and one output wire, its types and rule given.
std::string boxOf(const std::string& in, const std::string& out, const std::string& rule) {
  // The rule lands on the fifth line of this text, indented to column 3, and the places in the
  // expected messages rest on that. In "n -> case [] of" the n is at column 3, case at 8 and the
  // empty list at 13, which gives the 5:13 of the case over an empty list. An extra line or
  // another indent here shifts the place in each message that points into a box.
  return "box b\nin (n :: " + in + ")\nout (s :: " + out + ")\nmatch\n  " + rule +
         ";\nstream input from \"std_in\";\nstream output to \"std_out\";\nwire b (input) (output);\n";
}

// What the analysis excludes: one message with the place, status 1, and
// the code of the program as without -r. The functions go before a box
// whose rule is n -> f n, unless the case gives a box of its own.
TEST(AnalysisShapes, ExcludedConstructsStopWithOneMessage) {
  // The shared box calls f on an int 32, so a case without a box of its own has to define f from
  // int 32 to int 32 among its functions.
  const std::string box = boxOf("int 32", "int 32", "n -> f n");
  const std::string opt = "union Opt a = None | Some a;\n";
  struct Case {
    // The initializer lets a row stop after its third value. ownBox is then empty, which the loop
    // takes as the sign to use the shared box. The field what serves only to label failures.
    std::string what, functions, message, ownBox = "";
  };
  // Each message is written without the "poamc: " prefix and the final line break, which the
  // comparison adds. Places are line and column in the whole program, counted from the first line
  // of functions: in the map case 3:10 is the colon in the pattern (x : xs). Type variables such
  // as t17 or t10 are compared literally, so a change that only renumbers them fails these rows
  // too. The oversized vector and the --nt row expect a message without a place. The --nt row sets
  // its option inside the source, so the plain run below has it as well.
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
           {"a polymorphic function building a tuple",
            "pair :: a -> b -> (a, b);\npair x y = (x, y);\n"
            "f :: int 32 -> int 32;\nf n = case pair n 1 of (a, b) -> a + b;\n",
            "2:6: 'pair' is polymorphic; the resource analysis needs monomorphic functions"},
           {"a polymorphic function over a tuple",
            "fst2 :: (a, b) -> a;\nfst2 (x, y) = x;\nf :: int 32 -> int 32;\nf n = fst2 (n, 1);\n",
            "2:6: 'fst2' is polymorphic; the resource analysis needs monomorphic functions"},
           {"a polymorphic function over a union of tuples",
            opt + "g :: Opt (a, b) -> int 32;\ng x = 1;\nf :: int 32 -> int 32;\nf n = g (Some (n, n));\n",
            "3:3: 'g' is polymorphic; the resource analysis needs monomorphic functions"},
           {"functions without a signature left polymorphic", "double x = x + x;\navg a b = (a + b) div 2;\n",
            "1:8: 'double' is polymorphic; the resource analysis needs monomorphic functions",
            boxOf("(int 32, int 32)", "int 32", "(a, b) -> double (avg a b)")},
           {"a case over an empty list", "",
            "5:13: nothing fixes the type of the value that a case in box 'b' examines ([t10]); the resource analysis "
            "needs monomorphic code: give the value a type signature",
            boxOf("int 32", "int 32", "n -> case [] of [] -> 1 | (x : xs) -> 2")},
           {"a case over a constant of a union of tuples", opt,
            "6:13: nothing fixes the type of the value that a case in box 'b' examines ((Opt (t5,t6))); the resource "
            "analysis needs monomorphic code: give the value a type signature",
            boxOf("int 32", "int 32", "n -> case None of None -> 5 | (Some (a, b)) -> n")},
           {"a case over a constant of a union of tuples in a tuple", opt,
            "6:17: nothing fixes the type of the value that a case in box 'b' examines ((Opt (t5,t6))); the resource "
            "analysis needs monomorphic code: give the value a type signature",
            boxOf("int 32", "(int 32, int 32)", "n -> (n, case None of None -> 5 | (Some (a, b)) -> n)")},
           {"an empty list nothing fixes", "",
            "5:16: nothing fixes the type of a value that box 'b' makes (t2); the resource analysis needs monomorphic "
            "code: give the value a type signature",
            boxOf("int 32", "int 32", "n -> let e = [] in n")},
           {"an empty list a builtin reads", "",
            "5:16: nothing fixes the type of a value that box 'b' makes (t4); the resource analysis needs monomorphic "
            "code: give the value a type signature",
            // A list of them: of a sequence of no known kind, code is refused too.
            boxOf("int 32", "int 32", "n -> length [[]]")},
           {"an empty list in a function", "k :: int 32 -> int 32;\nk x = let e = [] in x;\n",
            "2:15: nothing fixes the type of a value that 'k' makes (t1); the resource analysis needs monomorphic code: "
            "give the value a type signature",
            boxOf("int 32", "int 32", "n -> k n")},
           {"a tuple of a constant of a union", opt,
            "6:16: nothing fixes the type of a value that box 'b' makes (((Opt t2),(int {size 32}))); the resource "
            "analysis needs monomorphic code: give the value a type signature",
            boxOf("int 32", "int 32", "n -> let e = (None, n) in n")},
           {"a vector of a constant of a union", opt,
            "6:16: nothing fixes the type of a value that box 'b' makes (vector 2 of (Opt t3)); the resource analysis "
            "needs monomorphic code: give the value a type signature",
            boxOf("int 32", "int 32", "n -> let e = << None, None >> in n")},
           {"types left out with --nt", "{-# POAMC_OPTS: --nt #-}\nf :: int 32 -> int 32;\nf n = n + 1;\n",
            "the resource analysis (-r, -R) needs the types of the program: it cannot be run with --nt"},
       }) {
    // Each program gets a new sandbox, so files written while compiling one case are not there for
    // the next.
    Sandbox sandbox;
    sandbox.write("p.orvo", c.functions + (c.ownBox.empty() ? box : c.ownBox));
    // The program must compile without the analysis options first. This shows that the status 1
    // below comes from the analysis and not from a parse or type error in the case itself. A
    // failure here ends the whole test, so the cases after it are not run, while the checks in the
    // inner loop let the rest go on.
    RunResult plain = poamc(sandbox, {"p.orvo"});
    ASSERT_EQ(plain.status, 0) << c.what << plain.err;
    // Both options have to refuse alike: the message must not depend on whether the analysis input
    // would be printed (-r) or handed on to the analysis program (-R).
    for (const char* option : {"-r", "-R"}) {
      RunResult r = poamc(sandbox, {option, "p.orvo"});
      EXPECT_EQ(r.status, 1) << c.what;
      // The whole error output is compared, not searched, so a second message or a warning beside
      // the expected one fails the case. The option is added to the label because both runs share
      // the same case name.
      EXPECT_EQ(r.err, "poamc: " + c.message + "\n") << c.what << option;
    }
  }
}

}  // namespace

}  // namespace analysis_shapes_test
