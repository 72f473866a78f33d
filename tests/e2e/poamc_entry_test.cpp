// poamc's command line, usage text, option pragma, banner and switches.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_tool.h"

namespace poamc_entry_test {

using orvotest::poamc;
using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

// The first line of the verbose output; tests also use it to find where the banner begins.
const std::string modeLine =
    "--                                         -*- mode: outline; outline-regexp: \"\\-+\" -*-\n";
const std::string bannerLine =
    "-- Prototype Orvo Abstract Machine Compiler  1.5.2.48, Thursday 04 December 2008, 15:56\n";
// Printed after the import lines in verbose runs, unlike the banner, which precedes them.
const std::string setupLines =
    "-- SETUP: lifting functions enabled? True\n"
    "-- SETUP: emitting builtin fcts enabled? True\n"
    "-- SETUP: float index for builtins enabled? False\n"
    "-- SETUP: tail calls? True\n";

std::string usage() { return orvotest::readFile(orvotest::fixture("usage.txt")); }

// The checks do not stop at the first mismatch, so a failing run shows output, error text and
// status together.
void expectRun(const RunResult& r, const std::string& out, const std::string& err, int status) {
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(r.err, err);
  EXPECT_EQ(r.status, status);
}

TEST(PoamcEntry, NoFileName) {
  Sandbox box;
  expectRun(box.run(poamc(), {}), "", "poamc: No filename specified\n", 1);
  // Options do not count as a file name, and even with -v the error comes before any banner.
  expectRun(box.run(poamc(), {"-v", "--nt"}), "", "poamc: No filename specified\n", 1);
}

TEST(PoamcEntry, ProgramNameAsStarted) {
  Sandbox box;
  // Messages begin with the last part of the path poamc was started by, so a link with another
  // name changes the prefix.
  std::filesystem::create_symlink(poamc(), box.dir() + "/mycc");
  expectRun(box.run(box.dir() + "/mycc", {}), "", "mycc: No filename specified\n", 1);
}

TEST(PoamcEntry, UsageText) {
  Sandbox box;
  box.write("prog.orvo", "module m where expression 1;\n");
  // Different spellings of the same request. "--vers" is accepted as short for --version, whereas
  // "--ver" also fits --verbose and is tested as ambiguous below. Asking for help wins over a
  // valid source file, which is then not read.
  for (std::vector<std::string> words :
       {std::vector<std::string>{"-V"}, {"-h"}, {"-?"}, {"--help"}, {"prog.orvo", "--vers"}, {"-vV", "prog.orvo"}}) {
    // Adds the first word of the list to failure messages, as the checks themselves are in
    // expectRun.
    SCOPED_TRACE(words.front());
    expectRun(box.run(poamc(), words), "", "poamc: user error (" + usage() + ")\n", 1);
  }
  expectRun(box.run(poamc(), {"-x", "-h"}), "", "poamc: user error (unrecognized option `-x'\n" + usage() + ")\n", 1);
  // Complaints are grouped by kind and not by position: the ambiguous option comes first, then the
  // missing argument, and the unknown --zz last although it stands first on the line. -l lacks its
  // argument because it is the last word.
  expectRun(box.run(poamc(), {"prog.orvo", "--zz", "--ver", "-?", "-l"}), "",
            "poamc: user error (option `--ver' is ambiguous; could be one of:\n"
            "  -v  --verbose  be verbose\n"
            "  -V  --version  only show version\n"
            "option `-l' requires an argument level\n"
            "unrecognized option `--zz'\n" +
                usage() + ")\n",
            1);
}

TEST(PoamcEntry, VerboseBanner) {
  Sandbox box;
  box.write("prog.orvo", "module m where expression 1;\n");
  // The options in force, on a single line. An option added to poamc changes this text.
  std::string options =
      "-- Options read: Args {bytecode = False, disassemble = False, showAST = False, showComp = False, doCPP = "
      "False, doTC = True, doNP = True, doInfer = False, analyseThis = Nothing, doCosts = True, ignoreLevel = False, "
      "floatIndex = False, emitBuiltins = True, liftFcts = True, tailCalls = True, zop_hack = False, experimental = "
      "False, vecdef_hack = False, debug = False, filename = Just \"prog.orvo\", rax5prg = Nothing, rax5opts = "
      "Nothing, compileLevel = FullOrvo, help = False, verbose = True, version = False}\n";
  std::string banner = modeLine + bannerLine + options + "-- Filename is : prog.orvo\n";
  expectRun(box.run(poamc(), {"-v", "prog.orvo"}), banner + "-- importing prog.orvo\n" + setupLines, "", 0);
  // Only the first file is used; an unknown option without help is dropped.
  expectRun(box.run(poamc(), {"prog.orvo", "-q", "-v", "other.orvo"}), banner + "-- importing prog.orvo\n" + setupLines,
            "", 0);
}

TEST(PoamcEntry, UnreadableSource) {
  Sandbox box;
  expectRun(box.run(poamc(), {"-v", "prog.orvo"}), "",
            "poamc: prog.orvo: openFile: does not exist (No such file or directory)\n", 1);
}

TEST(PoamcEntry, UnknownLevelStopsTheVerboseEcho) {
  Sandbox box;
  box.write("prog.orvo", "module m where expression 1;\n");
  // The first two banner lines appear, but the line with the options does not, since the unknown
  // level stops the run there.
  expectRun(box.run(poamc(), {"-v", "-l", "X", "prog.orvo"}), modeLine + bannerLine, "poamc: unrecognised level: X\n",
            1);
  box.write("pragma.orvo", "{-# POAMC_OPTS: -l HW #-}\n");
  expectRun(box.run(poamc(), {"-v", "pragma.orvo"}),
            "-- found these pragmas: [(\"POAMC_OPTS\",\"-l HW\")]\n" + modeLine + bannerLine,
            "poamc: unrecognised level:  HW\n", 1);
}

TEST(PoamcEntry, PragmaLineAndItsEffect) {
  Sandbox box;
  // The literal is split before the 1 because a hex escape takes in the digits that follow it, and
  // \xa91 would be a different escape. The two bytes are the UTF-8 form of character 233, which is
  // printed as \233; the \& after it keeps the digit 1 from being read as part of that number.
  box.write("prog.orvo",
            "  {-# POAMC_OPTS: --zop; RAX5_OPTS: \"q\"\tx\\\xc3\xa9"
            "1 #-}\nmodule m where expression 1;\n");
  RunResult r = box.run(poamc(), {"-v", "prog.orvo"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find(modeLine)),
            "-- found these pragmas: [(\"POAMC_OPTS\",\"--zop\"),(\"RAX5_OPTS\",\"\\\"q\\\"\\tx\\\\\\233\\&1\")]\n");
  EXPECT_NE(r.out.find("zop_hack = True,"), std::string::npos);
  EXPECT_NE(r.out.find("rax5opts = Just \"\\\"q\\\"\\tx\\\\\\233\\&1\","), std::string::npos);
  EXPECT_NE(r.out.find("-- Filename is : prog.orvo\n-- Congrats: you enabled ZOP HACKS, this is a wise choice!\n"
                       "-- importing prog.orvo\n" +
                       setupLines),
            std::string::npos);

  // verbose from the pragma alone: the banner without the pragma line.
  box.write("quiet.orvo", "{-#POAMC_OPTS:-v#-}\nexpression 1;\n");
  r = box.run(poamc(), {"quiet.orvo"});
  EXPECT_EQ(r.out.substr(0, modeLine.size()), modeLine);
  // help and version in the pragma change nothing visible.
  box.write("help.orvo", "{-# POAMC_OPTS: -h, POAMC_OPTS: -V #-}\nexpression 1;\n");
  expectRun(box.run(poamc(), {"help.orvo"}), "-- importing help.orvo\n", "", 0);
}

TEST(PoamcEntry, SwitchMessagesInOrder) {
  Sandbox box;
  box.write("prog.orvo", "module m where expression 1;\n");
  // The messages come in a fixed order and not in that of the switches: --vecdef-hack is given
  // first, but its message is the second. Switches after the file name count as well.
  expectRun(box.run(poamc(), {"--vecdef-hack", "-X", "prog.orvo", "-H", "--nT"}),
            "-- Congrats: you enabled ZOP HACKS, this is a wise choice!\n"
            "-- Hmmm, vecdef hacks have been enabled; vecdef now translates to just a mkVector (without calling the "
            "init fct; .rax5 only)\n"
            "-- Hmmm, you enabled EXPERIMENTAL features, that's quite brave!\n"
            "-- importing prog.orvo\n",
            "", 0);
}

}  // namespace

}  // namespace poamc_entry_test
