// The program after the front end: synonyms expanded and removed, function
// clauses gathered, declarations in their kind order.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace front_end_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

// The whole standard output is compared, so a change in how the program is printed shows up here
// as well as a change in the front end.
TEST(FrontEnd, CleanedProgram) {
  Sandbox box;
  box.copyFixture("front_end.orvo");
  RunResult r = box.run(orvotest::poamc(), {"-a", "--nt", "--nc", "front_end.orvo"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, orvotest::readFile(orvotest::fixture("front_end.out")));
}

// Three declarations go in and two are counted, because the synonym N is gone once int 32 has
// replaced it. The clause of f is printed ahead of the expression, though the source has it after.
TEST(FrontEnd, DumpAfterMacroExpansion) {
  Sandbox box;
  box.write("prog.orvo", "type N = int 32;\nexpression (f 1 :: N);\nf x = x;\n");
  RunResult r = box.run(orvotest::poamc(), {"-a", "-r", "--nt", "--nc", "prog.orvo"});
  const std::string program =
      "module \n"
      "f x<<Nothing>> = x<<Nothing>>\n\n"
      "expression ((f 1<<Nothing>>)<<Nothing>>::int 32<<Nothing>>)<<Nothing>><<Rax5: Nothing>>\n\n";
  EXPECT_EQ(r.out,
            "-- importing prog.orvo\n"
            "-- AST after macro expansion but before tc & letnf (version 1.5.2.48) (2 declarations)-----\n" +
                program + std::string(50, '-') + "\n");
  // The analysis path needs the types the checker was told to leave out.
  EXPECT_EQ(r.err,
            "poamc: the resource analysis (-r, -R) needs the types of the program: it cannot be run with --nt\n");
  // The refusal comes after the dump: standard output is complete although the run fails.
  EXPECT_EQ(r.status, 1);
}

// Expanding A gives [B], then [(A, int 32)], which holds A again and so would never end. The run
// stops before any of the program is printed.
TEST(FrontEnd, SynonymWithoutFiniteExpansion) {
  Sandbox box;
  box.write("prog.orvo", "type A = [B];\ntype B = (A, int 32);\nf :: A -> int 32;\n");
  RunResult r = box.run(orvotest::poamc(), {"-a", "--nt", "--nc", "prog.orvo"});
  EXPECT_EQ(r.out, "-- importing prog.orvo\n");
  EXPECT_EQ(r.err, "poamc: type synonym A is defined in terms of itself\n");
  EXPECT_EQ(r.status, 1);
}

}  // namespace

// N is written only inside the macro, so it would survive into the result if macro bodies were
// passed over. The call m 2 becomes (2 :: int 32), and neither the synonym nor the macro is left
// in the printed module.
TEST(FrontEnd, SynonymsInMacroBodiesAreExpanded) {
  Sandbox box;
  box.write("prog.orvo", "type N = int 32;\nmacro m x = (x :: N);\nexpression m 2;\n");
  RunResult r = box.run(orvotest::poamc(), {"-a", "--nt", "--nc", "prog.orvo"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "-- importing prog.orvo\n"
            "module \n"
            "expression (2<<Nothing>>::int 32<<Nothing>>)<<Nothing>><<Rax5: Nothing>>\n\n");
}

}  // namespace front_end_test
