// The dumps of a compilation with -a, -r and -v.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace compile_dumps_test {

namespace {

// The source has a single declaration, which the heading of the dump counts. The version in that
// heading is part of the expected text, so a new version number has to be entered here too.
TEST(CompileDumps, AstAfterExpansionsBetweenSetupAndTypeChecking) {
  orvotest::Sandbox box;
  box.write("prog.orvo", "x = 1;\n");
  orvotest::RunResult r = box.run(orvotest::poamc(), {"-a", "-r", "-v", "--nt", "--nc", "prog.orvo"});
  const std::string program = "module \nx = 1<<Nothing>>\n\n";
  const std::string dumps =
      "-- SETUP: lifting functions enabled? True\n"
      "-- SETUP: emitting builtin fcts enabled? True\n"
      "-- SETUP: float index for builtins enabled? False\n"
      "-- SETUP: tail calls? True\n"
      "-- AST after expansions (version 1.5.2.48) (1 declarations)--------------------\n" +
      program + std::string(45, '-') + "\n-- omitting SCC-extraction for now (TODO TODO TODO TODO TODO )\n";
  // The dumps are searched for as one unbroken block right after a line of 50 dashes, which pins
  // their order while other output may surround them. They are expected although the run ends with
  // status 1.
  EXPECT_NE(r.out.find(std::string(50, '-') + "\n" + dumps), std::string::npos) << r.out;
  // Untyped, the analysis path stops before it begins.
  EXPECT_EQ(r.err,
            "poamc: the resource analysis (-r, -R) needs the types of the program: it cannot be run with --nt\n");
  EXPECT_EQ(r.status, 1);
}

}  // namespace

}  // namespace compile_dumps_test
