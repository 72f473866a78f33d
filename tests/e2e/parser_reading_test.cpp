// Reading programs: the source display after parsing, the order in which
// imported modules are read, and the parse, lexical and rule-action errors.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace parser_reading_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

// Runs the real poamc with the sandbox as working directory; file names, including those derived
// from imports, are relative to it.
RunResult showAst(const Sandbox& box, const std::string& file) {
  return box.run(orvotest::poamc(), {"-a", "--nt", "--nc", file});
}

TEST(ParserReading, EveryDisplayedDeclarationForm) {
  Sandbox box;
  box.copyFixture("parse_decls.orvo");
  box.copyFixture("lib.orvo");
  RunResult r = showAst(box, "parse_decls.orvo");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  // The display is compared as a whole, so a change in its layout means updating the stored file
  // as well.
  EXPECT_EQ(r.out, orvotest::readFile(orvotest::fixture("parse_decls.out")));
}

// prog puts A and B in line, and its import of itself adds nothing because it has been read. A
// then adds C, and the imports in B and C name modules already known. The result is prog, A, B, C;
// going depth first would read C before B.
TEST(ParserReading, ImportsAreReadBreadthFirstEachOnce) {
  Sandbox box;
  box.write("prog.orvo", "import A; import B; import prog; p = 0;\n");
  box.write("A.orvo", "import C; a = 1;\n");
  box.write("B.orvo", "import C; import A; b = 2;\n");
  box.write("C.orvo", "import B; c = 3;\n");
  RunResult r = showAst(box, "prog.orvo");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  // The trace lines come before the word "module", where the display begins, so cutting there
  // leaves just the reading order.
  EXPECT_EQ(r.out.substr(0, r.out.find("module")),
            "-- importing prog.orvo\n-- importing A.orvo\n-- importing B.orvo\n-- importing C.orvo\n");
  // The declarations come in file order.
  size_t p = r.out.find("p = 0"), a = r.out.find("a = 1"), b = r.out.find("b = 2"), c = r.out.find("c = 3");
  // Checking c is enough. npos is the largest size_t, so if p, a or b were missing, the comparison
  // with its successor below would fail.
  ASSERT_NE(c, std::string::npos) << r.out;
  EXPECT_LT(p, a);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
}

// The path given on the command line and the file name made from the module name are compared as
// they stand: src/prog.orvo is not prog.orvo, so the import reads a second file.
TEST(ParserReading, AGivenPathIsReadAgainUnderItsModuleName) {
  Sandbox box;
  box.write("src/prog.orvo", "import prog; x = 1;\n");
  box.write("prog.orvo", "y = 2;\n");
  RunResult r = showAst(box, "src/prog.orvo");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("module")), "-- importing src/prog.orvo\n-- importing prog.orvo\n");
}

TEST(ParserReading, MissingModuleStopsAfterItsTraceLine) {
  Sandbox box;
  box.write("prog.orvo", "import Gone; x = 1;\n");
  RunResult r = showAst(box, "prog.orvo");
  // The trace line is written before the file is opened, so it names the module that could not be
  // found. The display does not appear at all, not even for the part already read.
  EXPECT_EQ(r.out, "-- importing prog.orvo\n-- importing Gone.orvo\n");
  EXPECT_EQ(r.err, "poamc: Gone.orvo: openFile: does not exist (No such file or directory)\n");
  EXPECT_EQ(r.status, 1);
}

struct Case {
  // Printed when a check fails, to tell which case it was.
  const char* name;
  const char* source;
  const char* err;
  int status;
};

TEST(ParserReading, ErrorsAndWarnings) {
  const Case cases[] = {
      {"syntax error", "x = 1;\ny = ) 2;\n", "poamc: Parse error at line 2, column 5 (token Sym \")\")\n\n", 1},
      {"missing semicolon", "x = 1", "poamc: Parse error at end of file\n\n", 1},
      {"empty file", "", "poamc: Parse error at end of file\n\n", 1},
      {"reserved word", "x = time;", "poamc: Parse error at line 1, column 5 (token Time)\n\n", 1},
      {"lexical error", "x = 1;\ny = `;\n", "poamc: lexical error\n", 1},
      {"syntax error before lexical error", "x = );\ny = `;\n",
       "poamc: Parse error at line 1, column 5 (token Sym \")\")\n\n", 1},
      {"syntax error wins over an action's error", "x = a == b == c;\ny = );\n",
       "poamc: Parse error at line 2, column 5 (token Sym \")\")\n\n", 1},
      {"re-association", "x = a == b == c;\n", "poamc: 1:7: incorrect use of associative operators == and ==\n", 1},
      {"vector range", "type T = vector 0..7 of int 32;\n",
       "poamc: Vectors must start at 1 - give a size rather than a range\n", 1},
      {"dotted wire-macro parameter", "wire m (p.x, y) = wire w (y);\n",
       "poamc: wiring macro m: parameter p.x is not a plain name\n", 1},
      {"warnings, then the first error", "program type T = vector 1..8 of bool;\nx = a == b == c;\ny = 1 /= 2 /= 3;\n",
       "-- WARNING: Parser: keyword \"program\" is deprecated\n\n"
       "-- WARNING: Parser: vector range is deprecated\n\n"
       "poamc: 2:7: incorrect use of associative operators == and ==\n",
       1},
  };
  for (const Case& c : cases) {
    Sandbox box;
    box.write("prog.orvo", c.source);
    RunResult r = showAst(box, "prog.orvo");
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(r.status, c.status) << c.name;
  }
}

TEST(ParserReading, WarningsOfAFileComeBeforeTheNextFileIsRead) {
  Sandbox box;
  box.write("prog.orvo", "program import A; x = 1;\n");
  box.write("A.orvo", "y = );\n");
  RunResult r = showAst(box, "prog.orvo");
  EXPECT_EQ(r.out, "-- importing prog.orvo\n-- importing A.orvo\n");
  // Both messages go to the same stream, so their order can be checked: the warning about
  // prog.orvo must be out before A.orvo fails to parse.
  EXPECT_EQ(r.err,
            "-- WARNING: Parser: keyword \"program\" is deprecated\n\n"
            "poamc: Parse error at line 1, column 5 (token Sym \")\")\n\n");
  EXPECT_EQ(r.status, 1);
}

}  // namespace

}  // namespace parser_reading_test
