// Macro expansion end to end: poamc -a --nt --nc shows the program after the
// front end, or stops with the error of the first fault.
#include <gtest/gtest.h>


#include "cpu_time.h"
#include "run_tool.h"

namespace macro_expansion_test {

using orvotest::poamc;
using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

// Each call overwrites the same prog.orvo, so one sandbox can serve a whole series of sources. The
// result is handed back without any check, because expectErrors needs a failing run and
// MacroArgumentsKeepTheirMeaning a succeeding one.
RunResult compile(const Sandbox& box, const std::string& source) {
  box.write("prog.orvo", source);
  return box.run(poamc(), {"-a", "--nt", "--nc", "prog.orvo"});
}

// The whole standard output is compared, so a change anywhere in the listing fails the test, not
// only one in the expanded macro. The fixture keeps its own name in the sandbox and is looked up
// again by that name for the expected text.
void expectFixture(const std::string& name) {
  Sandbox box;
  box.copyFixture(name + ".orvo");
  RunResult r = box.run(poamc(), {"-a", "--nt", "--nc", name + ".orvo"});
  EXPECT_EQ(r.out, orvotest::readFile(orvotest::fixture(name + ".expected")));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// The message stands without the leading "poamc: " and the closing newline, both of which
// expectErrors adds before it compares for equality.
struct ErrorCase {
  const char* source;
  const char* message;
};

// The import line is the only thing allowed on standard output: once a fault is found, no part of
// the program may be listed. The source is traced, so a failure shows which entry of the table it
// belongs to.
void expectErrors(const std::vector<ErrorCase>& cases) {
  Sandbox box;
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.source);
    const double start = orvotest::childSeconds();  // processor time, which load hardly moves
    RunResult r = compile(box, c.source);
    // The difference of two readings leaves out the time of the earlier cases. It is taken after
    // the run has returned, so it reports a slow expansion but does not itself end one.
    EXPECT_LT(orvotest::childSeconds() - start, 10);
    EXPECT_EQ(r.out, "-- importing prog.orvo\n");
    EXPECT_EQ(r.err, std::string("poamc: ") + c.message + "\n");
    EXPECT_EQ(r.status, 1);
  }
}

TEST(MacroExpansionE2E, ReplicatedPipeline) { expectFixture("replicated_pipeline"); }

TEST(MacroExpansionE2E, WiringMacroApplication) { expectFixture("wiring_macro"); }

// The index of a wire and the count of a replicate are the places where constants are evaluated
// here. In the overflow case M is -9223372036854775807 - 1, the least 64-bit integer; divided by
// -1 it would be 9223372036854775808, one more than the greatest.
TEST(MacroExpansionE2E, ConstantEvaluationErrors) {
  expectErrors({
      {"wire b{'c'} () ();", "not a constant Int expression: 'c'<<Nothing>>"},
      {"wire b{1 == 1} () ();", "(==) is not a valid constant operator"},
      {"wire b{if 1 then 2 else 3} () ();", "not a constant Boolean expression: 1<<Nothing>>"},
      {"wire b{x} () ();", "No such constant: x"},
      {"replicate w as c * (7 mod 0);", "divide by zero"},
      {"constant M = 0 - 9223372036854775807 - 1; wire b{M / (0 - 1)} () ();", "arithmetic overflow"},
      {"wire b{2 ^ (0 - 1)} () ();", "(^) applied to a negative exponent"},
  });
}

// The text of each message matters as much as the failure: it must name the macro, box or port at
// fault. In the loop case i runs over 1 and 2, so the listed wires are s1 and s2; had the constant
// won, s7 would stand there.
TEST(MacroExpansionE2E, MacroAndWiringErrors) {
  expectErrors({
      {"macro m x y = x; f = m 1;", "not a valid macro expansion for : m([1<<Nothing>>])"},
      {"wire nope (x);", "nope is not a valid wiring macro definition"},
      {"wire m (a, b) = wire {a} (b) (); wire m (x);", "m expected 2 arguments, but applied to 1 arguments"},
      {"wire m (a) = wire b{a} () (); wire m (x.y);",
       "parameter a of wiring macro m stands for a connection and cannot index b"},
      {"wire m (a) = wire input to {a}.x; wire m (x);",
       "the body of wiring macro m is neither a wire declaration nor a wiring macro application"},
      {"replicate nobox as c;", "nobox is not a valid box id"},
      {"box b in x :: int 32 match v -> v; stream s to \"std_out\";", "Unable to find wiring connecting b.x"},
      // A wiring declaration wires its own box only: the box at the other end
      // of each of its wires needs a single wire there too.
      {"box a in x :: int 32 out y :: int 32 match v -> v; box b in x :: int 32 out y :: int 32 match v -> v; "
       "stream s from \"i\"; stream t to \"o\"; wire s to a.x; wire b (a.y) (t);",
       "Unable to find wiring connecting a.y: no single wire leaves it; the wiring declaration of b names it, but a "
       "has none of its own and is wired by single wires only (wire a.y to b.x;)"},
      {"box a in x :: int 32 out y :: int 32 match v -> v; box b in x :: int 32 out y :: int 32 match v -> v; "
       "stream s from \"i\"; stream t to \"o\"; wire a (s) (b.x); wire b.y to t;",
       "Unable to find wiring connecting b.x: no single wire reaches it; the wiring declaration of a names it, but b "
       "has none of its own and is wired by single wires only (wire a.y to b.x;)"},
      {"stream s from \"std_in\"; wire s to t;", "Unused wiring [{-WireD-} wire s to t]"},
      // The loop variable, not the constant of its name, indexes the wires.
      {"constant i = 7; for i = 1 to 2 wire s{i}.y to t{i}.x;",
       "Unused wiring [{-WireD-} wire s1.y to t1.x,{-WireD-} wire s2.y to t2.x]"},
  });
}

// Four of the sources are cycles: m through itself, A through B, box b inside b, and m through n.
// The error names the definition the expansion started from, so A and not B. The other two apply a
// name that stands for something other than a function name. The time limit of expectErrors
// applies to each.
TEST(MacroExpansionE2E, EndlessExpansionsStop) {
  expectErrors({
      {"constant K = 3; g x = K x;",
       "K cannot be applied to [x<<Nothing>>]: it stands for 3<<Nothing>>, not for a function name"},
      {"macro app f x = f x; g y = app (h) y;",
       "f cannot be applied to [x<<Nothing>>]: it stands for (h<<Nothing>>)<<Nothing>><<Rax5: Nothing>>, not for a "
       "function name"},
      {"macro m x = m x; g y = m y;", "m is defined in terms of itself"},
      {"constant A = B; constant B = A + 1;", "A is defined in terms of itself"},
      {"box b in x :: int 32 match v -> v boxes replicate b as c; end;", "b is replicated inside itself"},
      {"wire m (a) = wire n (a); wire n (a) = wire m (a); wire m (x);", "m is defined in terms of itself"},
  });
}

// The argument y of f has the same name as a parameter of add. Replacing x by y and then y by 1
// would give 1 + 1; both parameters have to be replaced at once to give y + 1.
TEST(MacroExpansionE2E, MacroArgumentsKeepTheirMeaning) {
  Sandbox box;
  RunResult r = compile(box, "macro add x y = x + y;\nf y = add y 1;\n");
  EXPECT_NE(r.out.find("\nf y<<Nothing>> = (y<<Nothing>> + 1<<Nothing>>)<<Nothing>>\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 0);
}

}  // namespace

}  // namespace macro_expansion_test
