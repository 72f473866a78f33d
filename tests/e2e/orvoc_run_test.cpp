// orvoc's run sequence: the commands it echoes and runs, the stub clean-up
// between them, and where it stops.
#include <gtest/gtest.h>

#include <filesystem>

#include "orvoc_chain.h"

namespace orvoc_run_test {

using orvotest::Chain;
using orvotest::RunResult;

namespace {

// Joins argument lists by appending b to a copy of a. The operands are standard library types, so
// argument-dependent lookup would not search this namespace; the operator is found because it is
// declared here, around its uses. A bare braced list cannot be an operand, hence the spelled-out
// vector types at the calls.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The ends of the logged argument lists that many tests share; /cfg, /inc and /lib come from the
// fixed values in fakes().
const std::string oam2cTail = " [-l] [/cfg]";
// Contains the program name prog and the closing newline, so a case with another base name has to
// write out its tail.
const std::string ccTail = " [-I/inc] [-o] [prog] [-L/lib] [-lorvocrts]\n";

}  // namespace

TEST(OrvocRun, CompilesTranslatesAndLinks) {
  Chain chain;
  RunResult r = chain.orvoc(chain.fakes() + std::vector<std::string>{"prog.orvo"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  // The echo shows the command line as built, including the blanks left by empty settings: two
  // before prog.orvo, four before prog.c. Those blanks vanish in the log, which holds the
  // arguments after the shell has split them. The order also requires that an echo is written
  // before the command it announces prints anything.
  EXPECT_EQ(r.out, "-------\nlaunching: " + chain.fake("poamc") + " -t -v  prog.orvo\npoamc ran\n" +
                       "-------\nlaunching: " + chain.fake("oam2c") + " prog.oam -l /cfg -nub\noam2c ran\n" +
                       "-------\nlaunching: " + chain.fake("cc") +
                       "    prog.c orvostubs.c -I/inc -o prog -L/lib -lorvocrts\ncc ran\n");
  EXPECT_EQ(chain.log(), "poamc [-t] [-v] [prog.orvo]\noam2c [prog.oam]" + oam2cTail + " [-nub]\n" +
                             "cc [prog.c] [orvostubs.c]" + ccTail);
  // The stub file is cleaned in place between poamc and oam2c, so after the run it holds the
  // cleaned text and no backup copy remains.
  EXPECT_EQ(chain.box().read("orvostubs.c"), orvotest::cleanedStubText);
  EXPECT_FALSE(chain.box().exists("orvostubs.c.bak"));
  EXPECT_TRUE(chain.box().exists("prog"));
}

// With -box, -nub disappears from oam2c's arguments and the C compiler gets -DUNBOXED. With
// -lotsaspace, the amount from -lots applies although it comes later on the line: 500 is passed
// for -mh, -mw and -ms. The explicit -mh 1000 and -ms 9 follow after these, and -mw 0 adds
// nothing.
TEST(OrvocRun, OptionsReachTheirCommands) {
  const struct {
    // Input files may be mixed: for x.c, y.o, z.c the C compiler gets x.c, z.c and then y.o. Flag
    // settings are split into words, so "-C --nt" reaches poamc as two arguments.
    std::vector<std::string> args;
    // Generated files take the base name of the source and go to the working directory:
    // src/ffi.orvo gives ffi.oam and ffi.c. That is why src/ffi.c can be added as an extra file in
    // the last case without a clash.
    std::string log;
  } cases[] = {
      {{"-box", "prog.orvo"},
       "poamc [-t] [-v] [prog.orvo]\noam2c [prog.oam]" + oam2cTail + "\ncc [prog.c] [orvostubs.c] [-DUNBOXED]" +
           ccTail},
      {{"src/prog.orvo", "-lotsaspace", "-lots", "500", "-mh", "1000", "-mw", "0", "-ms", "9"},
       "poamc [-t] [-v] [src/prog.orvo]\noam2c [prog.oam]" + oam2cTail +
           " [-mh] [500] [-mw] [500] [-ms] [500] [-mh] [1000] [-ms] [9] [-nub]\ncc [prog.c] [orvostubs.c]" + ccTail},
      {{"-g", "-unsafe", "-v", "-N", "7", "-arch", "m32c", "-compiler", "renesas", "prog.orvo"},
       "poamc [-t] [-v] [prog.orvo]\noam2c [prog.oam]" + oam2cTail +
           " [-g] [-nub] [-unsafe] [-v] [-N] [7] [-arch] [m32c] [-compiler] [renesas]\ncc [prog.c] [orvostubs.c]" +
           ccTail},
      {{"x.c", "prog.orvo", "y.o", "z.c", "-poamcflags", "-C --nt", "-cflags", "-O2 -g", "-libs", "-lfoo", "-ldflags",
        "-s"},
       "poamc [-t] [-v] [-C] [--nt] [prog.orvo]\noam2c [prog.oam]" + oam2cTail +
           " [-nub]\ncc [-O2] [-g] [-lfoo] [-s] [prog.c] [orvostubs.c] [x.c] [z.c] [y.o]" + ccTail},
      {{"src/ffi.orvo", "src/ffi.c"},
       "poamc [-t] [-v] [src/ffi.orvo]\noam2c [ffi.oam]" + oam2cTail +
           " [-nub]\ncc [ffi.c] [orvostubs.c] [src/ffi.c] [-I/inc] [-o] [ffi] [-L/lib] [-lorvocrts]\n"},
  };
  for (const auto& c : cases) {
    Chain chain;
    RunResult r = chain.orvoc(chain.fakes() + c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(chain.log(), c.log);
  }
}

TEST(OrvocRun, QuietHidesEchoAndOutput) {
  Chain chain;
  RunResult r = chain.orvoc(chain.fakes() + std::vector<std::string>{"-q", "prog.orvo"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(chain.log(), "poamc [-t] [-v] [prog.orvo]\noam2c [prog.oam]" + oam2cTail + " [-nub] [-q]\n" +
                             "cc [prog.c] [orvostubs.c]" + ccTail);
}

TEST(OrvocRun, DoamStopsAfterTheTranslator) {
  Chain chain;
  RunResult r = chain.orvoc(chain.fakes() + std::vector<std::string>{"-doam", "prog.orvo"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(chain.log(), "poamc [-t] [-v] [prog.orvo]\noam2c [prog.oam]" + oam2cTail + " [-doam] [-nub]\n");
  EXPECT_FALSE(chain.box().exists("prog"));
}

TEST(OrvocRun, NamesAreFileNamesForTheShell) {
  Chain chain;
  // Read by a shell without quoting, the semicolon or the $( ) would create pwned or pwned2. The
  // single quotes test the harder case of a name that contains the quoting character itself.
  const std::string odd = "a;touch pwned $(touch pwned2)'q'";
  RunResult r = chain.orvoc(chain.fakes() +
                            std::vector<std::string>{"my prog.orvo", odd + ".c", "lib 1.o", "-arch", "n x", "-compiler",
                                                     "g;cc"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  // The brackets show that a name with blanks arrived as one argument instead of several.
  EXPECT_EQ(chain.log(), "poamc [-t] [-v] [my prog.orvo]\noam2c [my prog.oam]" + oam2cTail +
                             " [-nub] [-arch] [n x] [-compiler] [g;cc]\n" + "cc [my prog.c] [orvostubs.c] [" + odd +
                             ".c] [lib 1.o] [-I/inc] [-o] [my prog] [-L/lib] [-lorvocrts]\n");
  EXPECT_NE(r.out.find("launching: " + chain.fake("poamc") + " -t -v  'my prog.orvo'\n"), std::string::npos) << r.out;
  // A quote inside a quoted name closes the quoting, adds an escaped quote and opens it again, so
  // 'q' turns into '\''q'\''. Names without special characters, such as orvostubs.c, are echoed
  // plain.
  EXPECT_NE(r.out.find(" 'my prog.c' orvostubs.c 'a;touch pwned $(touch pwned2)'\\''q'\\''.c' 'lib 1.o' -I/inc -o "
                       "'my prog' -L/lib"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(chain.box().exists("my prog"));
  EXPECT_FALSE(chain.box().exists("pwned") || chain.box().exists("pwned2"));

  // A base name that begins with "-" reaches the later steps as a file.
  Chain dash;
  // The base name here is -x, and "-x.oam" would look like an option to oam2c. The derived names
  // therefore keep "./" in front, down to the program after -o.
  r = dash.orvoc(dash.fakes() + std::vector<std::string>{"./-x.orvo"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dash.log(), "poamc [-t] [-v] [./-x.orvo]\noam2c [./-x.oam]" + oam2cTail + " [-nub]\n" +
                            "cc [./-x.c] [orvostubs.c] [-I/inc] [-o] [./-x] [-L/lib] [-lorvocrts]\n");
}

// A failing step prevents the later ones from running, and the log shows how far the chain got.
// The number in the message is the raw wait status with the exit code in its upper byte: exit code
// 1 gives 256 and exit code 3 gives 768. orvoc itself exits with 1 in these cases.
TEST(OrvocRun, StopsAtTheFirstFailure) {
  const struct {
    std::vector<std::string> args;
    // Becomes stubs.in. The text without a final newline makes the clean-up fail, which happens
    // after poamc and before oam2c.
    std::string stubs;  // none: no stub file
    std::string err, log;
  } cases[] = {
      {{"-poamc", "false"}, orvotest::stubText, "Command failed (256)\n", ""},
      {{"-poamc", "exit 3;"}, orvotest::stubText, "Command failed (768)\n", ""},
      {{}, "", "Unable to use 'orvostubs.c'\n", "poamc [-t] [-v] [prog.orvo]\n"},
      {{}, "#include \"am.h\" /* x */\nno newline", "1: Input line too long to parse\n",
       "poamc [-t] [-v] [prog.orvo]\n"},
      {{"-oam2c", "false"}, orvotest::stubText, "Command failed (256)\n", "poamc [-t] [-v] [prog.orvo]\n"},
      {{"-cc", "false"}, orvotest::stubText, "Command failed (256)\n",
       "poamc [-t] [-v] [prog.orvo]\noam2c [prog.oam]" + oam2cTail + " [-nub]\n"},
  };
  for (const auto& c : cases) {
    Chain chain;
    if (c.stubs.empty())
      std::filesystem::remove(chain.dir() + "/stubs.in");
    else
      chain.box().write("stubs.in", c.stubs);
    RunResult r = chain.orvoc(chain.fakes() + c.args + std::vector<std::string>{"prog.orvo"});
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(chain.log(), c.log);
  }
}

TEST(OrvocRun, BadCommandLines) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{}, "Please specify a file to compile\n"},
      {{"-v", "x.c"}, "Please specify a file to compile\n"},
      {{"a.orvo", "b.orvo"}, "Please specify only one orvo file\n"},
      {{"prog.orvo", "notes.txt"}, "Unknown input file type: 'notes.txt'"},
      {{"-x", "prog.orvo"}, "Invalid option -x\n"},
      {{"prog.orvo", "-cc"}, "Invalid option -cc\n"},
      // Extra C files the chain would overwrite before the C compiler reads them.
      {{"ffi.orvo", "ffi.c"}, "Extra C file 'ffi.c' would be overwritten by the generated 'ffi.c'\n"},
      {{"src/ffi.orvo", "./ffi.c"}, "Extra C file './ffi.c' would be overwritten by the generated 'ffi.c'\n"},
      {{"prog.orvo", "x.c", "orvostubs.c"},
       "Extra C file 'orvostubs.c' would be overwritten by the generated 'orvostubs.c'\n"},
  };
  for (const auto& c : cases) {
    Chain chain;
    RunResult r = chain.orvoc(chain.fakes() + c.args);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(chain.log(), "");
  }
}

TEST(OrvocRun, HelpText) {
  Chain chain;
  // Options are handled from left to right: -lots 64 comes before --help and shows up in the text,
  // while the invalid -x after it is not reported.
  RunResult r = chain.orvoc({"-lots", "64", "--help", "-x"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::string head = orvotest::stagedOrvoc() + ": [-lotsaspace | --help ] [<infile>]\n" +
                     "\t-lotsaspace         Compile with lots of space (heap=64, stack=64, wire=64).\n" +
                     "\t-lots               Amount of space to use for -lotsaspace (currently 64).\n";
  // The start and the last line of the help are checked, not the lines between them. Comparing a
  // cut-out piece prints the differing text on failure, and substr copes with output shorter than
  // head.
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  EXPECT_TRUE(r.out.ends_with("\t<infile>            Specify the Orvo/Oam/C file to compile.\n"));
}

TEST(OrvocRun, PreprocessorFlagReachesTheRealCompiler) {
  // poamc runs cpp itself when orvoc passes -C on: without it the #define
  // is a syntax error.
  for (bool withCpp : {true, false}) {
    Chain chain;
    chain.box().write("prog.orvo", "#define ANSWER 42\nf = ANSWER;\nexpression f;\n");
    std::vector<std::string> args = chain.fakes() + std::vector<std::string>{"-poamc", orvotest::poamc(), "prog.orvo"};
    if (withCpp) args.insert(args.begin(), {"-poamcflags", "-C"});
    RunResult r = chain.orvoc(args);
    // Comparing with withCpp tests both directions: cpp is announced when -C is passed and not
    // otherwise. The text ends before the name of cpp's output file.
    EXPECT_EQ(r.out.find("-- Running cpp like this: cpp -P prog.orvo > ") != std::string::npos, withCpp) << r.out;
    EXPECT_EQ(r.err.find("Command failed") == std::string::npos, withCpp) << r.err;
    if (withCpp) {
      // The number in the object code shows that the macro was expanded. It is looked for in the
      // run with -C, as the other one fails to compile.
      EXPECT_NE(chain.box().read("prog.oam").find("\nMkInt 42\n"), std::string::npos);
    }
  }
}

TEST(OrvocRun, RealTranslatorForOtherTargetsAndDump) {
  // The real compiler and translator with the recording C compiler, which
  // stands for the m32c one this machine lacks; -doam ends after the dump.
  const std::string stage = ORVO_STAGE;
  const struct {
    std::vector<std::string> args;
    // Whether C text, and with it a C compiler run, is expected.
    bool cText;
  } cases[] = {
      {{"-arch", "m32c", "-compiler", "renesas"}, true},
      {{"-doam"}, false},
  };
  for (const auto& c : cases) {
    Chain chain;
    chain.box().write("counter.orvo", orvotest::readFile(std::string(ORVO_EXAMPLES) + "/counter.orvo"));
    RunResult r = chain.orvoc(chain.fakes() + c.args +
                              std::vector<std::string>{"-poamc", orvotest::poamc(), "-oam2c", stage + "/bin/oam2c",
                                                       "-oam2cconfig", stage + "/share/oam2c", "counter.orvo"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(chain.box().exists("counter.c"), c.cText);
    EXPECT_EQ(chain.log(), c.cText ? "cc [counter.c] [orvostubs.c] [-I/inc] [-o] [counter] [-L/lib] [-lorvocrts]\n" : "");
    if (!c.cText) {
      EXPECT_NE(r.out.find("Internal oam representation"), std::string::npos) << r.out;
      // With -doam there is no counter.c to read, so the remaining checks do not apply.
      continue;
    }
    std::string text = chain.box().read("counter.c");
    EXPECT_NE(text.find(" * arch = m32c\n * compiler = renesas\n"), std::string::npos);
    EXPECT_NE(text.find("#define INSTRUMENTATION\n"), std::string::npos);
    // Checks the text against the runtime's headers without generating code or linking, so this
    // machine's compiler will do although the text is meant for another target.
    RunResult cc = chain.box().run(ORVO_CC, {"-std=gnu99", "-fsyntax-only", "-I" + stage + "/include/orvoc",
                                             "counter.c"});
    EXPECT_EQ(cc.status, 0) << cc.err;
  }
}

}  // namespace orvoc_run_test
