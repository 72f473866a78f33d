// oam2c run as a user runs it: options, help, names, the configuration
// directory, the -doam listing and every error of reading and filtering.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_tool.h"

namespace oam2c_test {

using orvotest::oam2c;
using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

// The date is a string literal supplied by the build and joined at compile time. The tool must
// have been built with the same value, or the comparison of the banner in
// InternalFormAfterTheFilters fails.
const std::string banner =
    "oam2c - Orvo abstract machine code to C translator\n"
    "built " ORVO_BUILD_DATE "\n";
// Expected on standard error when neither -nub nor -q is given. It ends in a newline so that a
// test can append the lines that follow it.
const std::string unboxedWarning = "WARNING: Generating unboxed code - use '-nub' option if problems\n";

// A sandbox with the test target's description files in lib/.
struct Target : Sandbox {
  // The option -nub decides which of the two macro files is read, and -arch which of the two io
  // files. With all four in place a test may choose any combination.
  Target() {
    for (const char* f : {"arch_macro.txt", "arch_macro_unboxed.txt", "arch_io_m32c.txt", "arch_io_nix.txt"})
      copyFixture(std::string("oam2c/lib/") + f, std::string("lib/") + f);
  }
  // The option -doam stops the tool after the internal form, so these runs need no complete
  // program. With -nb and -q nothing is printed before an error, which lets the callers expect an
  // empty standard output.
  RunResult doam(const std::string& oam) const {
    write("p.oam", oam);
    return run(oam2c(), {"-nb", "-q", "-doam", "-arch", "m32c", "-l", "lib", "p.oam"});
  }
};

// All three are compared for equality and none ends the test, so a wrong status is still reported
// together with the text that explains it.
void expectRun(const RunResult& r, const std::string& out, const std::string& err, int status) {
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(r.err, err);
  EXPECT_EQ(r.status, status);
}

}  // namespace

// The help text begins with the path the tool was started by, so the expected text is built from
// oam2c() and not from a fixed name.
TEST(Oam2c, HelpText) {
  Sandbox box;
  std::string help = oam2c() +
                     ": [-o <outfile> | -nb | -v | -q | --help ] [<infile>]\n"
                     "\t -o <outfile>      Specify the output file to produce.\n"
                     "\t -nb               No banner message.\n"
                     "\t -v                Generate verbose progress messages.\n"
                     "\t -q                Quiet mode (negates -v).\n"
                     "\t -doam             Dump internal oam and stop.\n"
                     "\t -g                Generate code with interactive debug support.\n"
                     "\t -nub              Generate non-un-boxed code.\n"
                     "\t -unsafe           Allow unsafe operations.\n"
                     "\t -l <libdir>       Specify the directory to load config files from.\n"
                     "\t -mh <size>        Set the minimum heap size.\n"
                     "\t -mw <size>        Set the minimum wire heap size.\n"
                     "\t -ms <size>        Set the minimum stack size.\n"
                     "\t -arch <arch>      Specify the architecture, m32c or nix[default].\n"
                     "\t -compiler <comp>  Specify the target compiler, renesas, iar or gcc[default].\n"
                     "\t --help            Show this information.\n"
                     "\t <infile>          Specify the Oam file to compile (otherwise it assumes stdin).\n";
  // In these lists a word that begins with -h or --h is enough to get the help, whatever follows.
  // The last list shows that it wins over the rest of the line: neither the invalid -x nor the
  // absent prog.oam is reported, and the status is 0.
  for (std::vector<std::string> words : {std::vector<std::string>{"-h"}, {"-help"}, {"-hq"}, {"--hello"},
                                         {"-v", "prog.oam", "--hx", "-x"}}) {
    SCOPED_TRACE(words.front());
    expectRun(box.run(oam2c(), words), help, "", 0);
  }
}

// Faults in the options are found before the banner is printed, so standard output is empty even
// in the cases without -nb.
TEST(Oam2c, CommandLineErrors) {
  Target box;
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A name without a dot gets .oam added, which turns /dev/stdin into /dev/stdin.oam; in
  // old.d/prog the dot of the directory counts, so the name is refused instead. The last two cases
  // name a p.oam that does not exist, yet the error is about the configuration, which is read
  // first. A slash at the end of the -l directory is not doubled.
  const Case cases[] = {
      {{"a.oam", "b.oam"}, "Please specify only one file"},
      {{"-o"}, "Invalid option -o"},
      {{"prog.oam", "-arch"}, "Invalid option -arch"},
      {{"-H"}, "Invalid option -H"},
      {{"-x", "prog.oam"}, "Invalid option -x"},
      {{"prog.orvo"}, "First compile the orvo to a oam file via poamc"},
      {{"prog.txt"}, "Please supply a <*.oam> file"},
      {{"old.d/prog"}, "Please supply a <*.oam> file"},
      {{"-nb", "-q", "-l", "lib", "missing.oam"}, "Unable to read file <missing.oam>"},
      {{"-nb", "-q", "-l", "lib", "/dev/stdin"}, "Unable to read file </dev/stdin.oam>"},
      {{"-nb", "-q", "-l", "lib", "d.oam"}, "Unable to read file <d.oam>"},
      {{"-nb", "-l", "lib/none/", "p.oam"}, "unable to open macro file <lib/none/arch_macro_unboxed.txt>"},
      {{"-nb", "-nub", "-arch", "x86", "-l", "lib/", "p.oam"}, "unable to open io file <lib/arch_io_x86.txt>"},
  };
  // A directory with a valid input name: it must be reported as unreadable and not pass for an
  // empty program.
  std::filesystem::create_directories(box.dir() + "/d.oam");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    expectRun(box.run(oam2c(), c.args), "", "ERROR: " + c.error + "\n", 1);
  }
  EXPECT_FALSE(box.exists("d.c"));
}

// The same lookup is tried from an installation, through a link on the PATH, from files beside the
// executable, with -l, and finally with nothing to find. In the runs that succeed in finding the
// files, the proof is that the tool gets as far as complaining about the missing p.oam.
TEST(Oam2c, ConfigurationFoundFromTheExecutable) {
  namespace fs = std::filesystem;
  const std::vector<std::string> files = {"arch_macro.txt", "arch_macro_unboxed.txt", "arch_io_nix.txt"};
  // An installation at inst, its files in share/oam2c, and another copy at
  // own with its files beside it.
  Sandbox box;
  for (const char* at : {"inst/bin", "own", "links"}) fs::create_directories(box.dir() + "/" + at);
  // The executables are real copies, because a link is followed to its target: links/oam2c finds
  // the files of inst, so a linked own/oam2c would not look beside itself.
  for (const char* exe : {"inst/bin/oam2c", "own/oam2c"}) fs::copy_file(oam2c(), box.dir() + "/" + exe);
  for (const std::string& f : files) {
    box.copyFixture("oam2c/lib/" + f, "inst/share/oam2c/" + f);
    box.copyFixture("oam2c/lib/" + f, "own/" + f);
  }
  fs::create_symlink(box.dir() + "/inst/bin/oam2c", box.dir() + "/links/oam2c");
  // The tool prints resolved paths, so the expected messages need the sandbox's path with its
  // links resolved as well.
  std::string dir = fs::canonical(box.dir()).string();
  // The files are read when the input is looked for.
  const std::string loaded = "ERROR: Unable to read file <p.oam>\n";
  expectRun(box.run(dir + "/inst/bin/oam2c", {"-nb", "-nub", "p.oam"}), "", loaded, 1);
  // Started by its bare name, the tool has to search the PATH itself. The first element does not
  // exist and must be passed over; the second holds only the link, which leads to inst/bin and
  // from there to share/oam2c.
  expectRun(box.run("oam2c", {"-nb", "-nub", "p.oam"}, {{"PATH", "/nonexistent:" + dir + "/links"}}), "", loaded, 1);
  // The working directory of this run is a second, empty sandbox, so the files can only come from
  // beside the executable.
  Sandbox own;
  expectRun(own.run(dir + "/own/oam2c", {"-nb", "-nub", "-v", "p.oam"}),
            "Loading target architecture config from <" + dir + "/own/>\n\t1 macro definitions\n\t3 io definitions\n" +
                "Parsing <p.oam>...\n",
            loaded, 1);
  // -l wins over both.
  expectRun(box.run(dir + "/own/oam2c", {"-nb", "-nub", "-l", dir + "/inst", "p.oam"}), "",
            "ERROR: unable to open macro file <" + dir + "/inst/arch_macro.txt>\n", 1);
  // Neither beside it nor below its installation: the message names the
  // installation's folder.
  fs::remove_all(box.dir() + "/inst/share");
  expectRun(box.run(dir + "/inst/bin/oam2c", {"-nb", "-nub", "p.oam"}), "",
            "ERROR: unable to open macro file <" + dir + "/inst/share/oam2c/arch_macro.txt>\n", 1);
  // The shell finds ./oam2c through the empty PATH element; oam2c itself
  // reads an empty element as "/".
  fs::create_symlink(oam2c(), box.dir() + "/oam2c");
  expectRun(box.run("oam2c", {"-nb", "p.oam"}, {{"PATH", ":"}}), "", "ERROR: Please supply a config path\n", 1);
}

// Two runs over the same program: the first compares the whole verbose listing with a golden file,
// the second checks what quiet mode drops and what it keeps.
TEST(Oam2c, InternalFormAfterTheFilters) {
  Target box;
  box.copyFixture("oam2c/prog.oam");
  expectRun(box.run(oam2c(), {"-nb", "-v", "-doam", "-arch", "m32c", "-l", "lib/", "prog.oam"}),
            orvotest::readFile(orvotest::fixture("oam2c/prog.doam")), unboxedWarning, 0);
  // The listing ends the run, so no C program may appear.
  EXPECT_FALSE(box.exists("prog.c"));
  // Quiet: no progress, listing heading or warning; the banner and the
  // rewritten labels stay. A name without extension is read as .oam.
  RunResult quiet = box.run(oam2c(), {"-q", "-v", "-doam", "-arch", "m32c", "-l", "lib", "prog"});
  // The option -v comes after -q here and still has no effect: quiet mode wins whatever the order.
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
  // With 0 as its second argument, rfind accepts a match at the start only, so this tests for a
  // prefix: the banner, then at once the renamed label.
  EXPECT_EQ(quiet.out.rfind(banner + "Munged label name: \"f_double\" -> \"Mf_double\"\n", 0), 0u) << quiet.out;
  for (const char* line : {"Parsing", "Analysing", "Internal oam representation", " x "})
    EXPECT_EQ(quiet.out.find(line), std::string::npos) << line;
  // Quiet mode drops the heading but not the listing itself.
  EXPECT_NE(quiet.out.find("\tExtension.CopyAllInputs \"lineno:30\"\n"), std::string::npos);
}

// No input file is named, so the text comes from standard input, and the listing has its heading
// and nothing below it. The warning about constants appears here under the default architecture;
// the m32c listing in InternalFormAfterTheFilters does not have it.
TEST(Oam2c, StandardInput) {
  Target box;
  expectRun(box.run(oam2c(), {"-nb", "-doam", "-l", "lib"}), "Internal oam representation\n",
            unboxedWarning + "WARNING: Constant compiling is enabled\n", 0);
}

TEST(Oam2c, ErrorsOfTheOamText) {
  Target box;
  struct Case {
    std::string oam;
    std::string error;
  };
  // The inputs of a box are copied in descending order down to 0: after CopyInput 1 a second
  // CopyInput 1 is out of order, and a Push at that point means that 0 is missing. A leading space
  // makes the opcode an empty word. The arity 2147483648 is one above the greatest signed 32-bit
  // integer. Line numbers count from 1 and include blank lines.
  const Case cases[] = {
      {"Return\nReturn", "Input text cut short: last line has no newline"},
      {" Return\n", "unknown opcode <>"},
      {"Port \"p\" In \"s_read\" \"x\" 1 1 0\n", "unknown opcode <Port>"},
      {"Stream \"s\" InOut \"s_read\" \"x\" 1 1 0\n", "invalid operand <InOut>"},
      {"MkString \"open\n", "invalid operand <\"open>"},
      {"MkInt -x\n", "invalid operand <-x>"},
      {"UnionC \"U\" \"A\" \"t1\"\n", "type incomplete"},
      {"UnionC \"U\" \"A\" \"t1x\"\n", "type unexpected 'x'"},
      {"UnionC \"U\" \"A\" \"t1(list)\"\n", "type missing ':'"},
      {"UnionC \"U\" \"A\" \"t1(list:i\"\n", "type missing ')'"},
      {"UnionC \"U\" \"A\" \"t1(V:i)\"\n", "unknown union 'V'"},
      {"UnionC \"U\" \"A\" \"t1t\"\n", "tuple without size in type 't1t'"},
      {"UnionC \"U\" \"A\" \"t1(U)\"\n", "union 'U' of unknown arity in type 't1(U)'"},
      {"Union \"list\" 1\n", "builtin union 'list' redeclared"},
      {"UnionC \"U\" \"MatchFail\" \"t0\"\n",
       "builtin union constructor 'MatchFail' redeclared (must be unique across all unions)"},
      {"UnionC \"U\" \"A\" \"i\"\n", "union constructor 'A' type should take a tuple"},
      {"UnionC \"#exception\" \"E\" \"t0\"\n", "exception 'E' type should take a tuple of 1"},
      {"Union \"U\" 2147483648\n", "union arity 2147483648 out of range at OAM line 1"},
      {"\nLabel \"b\"\nCopyInput 1\nCopyInput 1\n", "CopyInput - out of order instructions. Expected 0 found 1"},
      {"\nLabel \"b\"\nCopyInput 1\nPush 1\n", "CopyInput - missing instructions. Expected 0"},
      {"Within \"h\" 10\n\nLabel \"h\"\nMkTuple 0\nRaise \"Timeout\"\n", "Within - invalid handler"},
      {"Push 1\nCheckOutputs\n", "output check outside a box at OAM line 2"},
      {"CopyInput\n", "malformed CopyInput at OAM line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oam);
    expectRun(box.doam(c.oam), "", "ERROR: " + c.error + "\n", 1);
  }
}

TEST(Oam2c, ErrorsOfTheMacroFile) {
  Target box;
  // An empty program has no faults of its own, so an error can only come from the macro file.
  box.write("p.oam", "");
  // Eleven headers before a single closing line give one macro eleven names, more than it may
  // have.
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += "<MACRO> N" + std::to_string(i) + "\n";
  struct Case {
    std::string macros;
    std::string error;
  };
  const Case cases[] = {
      {"<MACRO> A\nb\n</MACRO>", "macro file line too long to parse"},
      {eleven + "</MACRO>\n", "too many names for a macro"},
      {"<MACRO> A\n</MACRO>\n<MACRO> A\n</MACRO>\n", "duplicate macro name 'A'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // This replaces the copied fixture. The run below needs -nub, because without it the tool
    // would read arch_macro_unboxed.txt and never see these macros.
    box.write("lib/arch_macro.txt", c.macros);
    expectRun(box.run(oam2c(), {"-nb", "-nub", "-doam", "-l", "lib", "p.oam"}), "", "ERROR: " + c.error + "\n", 1);
  }
}

// The tables are printed before any C is written, so standard output is complete although the run
// ends with status 1. A disagreement about a wire's size is only a warning; the missing macro is
// what stops the tool.
TEST(Oam2c, TablesInVerboseMode) {
  Target box;
  box.copyFixture("oam2c/tables.oam");
  expectRun(box.run(oam2c(), {"-nb", "-v", "-arch", "m32c", "-l", "lib", "tables.oam"}),
            orvotest::readFile(orvotest::fixture("oam2c/tables.out")),
            unboxedWarning +
                "WARNING: poamc/oam2c disagree on wire sizes: idle.0->work.1  poamc=0 oam2c=2 type=(Pair)\n"
                "WARNING: poamc/oam2c disagree on wire sizes: work.0->out.0  poamc=0 oam2c=unbounded type=s\n"
                "ERROR: missing macro 'dump.s'\n",  // the tables target has no writer macros
            1);
}

TEST(Oam2c, ErrorsOfTheTables) {
  Target box;
  // One box with one input and one output, and a device for each direction. A case adds only the
  // wire it is about, so the wire's line is the single difference.
  const std::string boxes =
      "Box \"b\" \"b\" 1 1 1 1 1 \"b_init\" \"b_handler\"\n"
      "Stream \"in\" In \"s_read\" \"std_in\" 0 1 0\n"
      "Stream \"out\" Out \"s_write\" \"std_out\" 0 1 0\n";
  struct Case {
    std::string oam;
    std::vector<std::string> options;
    std::string error;
  };
  // The four numbers after the names of a box are its heap, stack, inputs and outputs, so the
  // first case asks for 16 outputs where 15 are allowed. A wire without a type is refused for that
  // alone while it has a size; with size 0 and the minimum set to 0 by -mw there is no size left
  // to give it.
  const Case cases[] = {
      {"Box \"b\" \"b\" 1 1 0 16 1 \"i\" \"h\"\n", {},
       "more than 15 output wires for box 'b' (16) - sorry, can't compile with current RTS"},
      {boxes + "Wire \"b\" 0 \"b\" 0 4 0 NullT\n", {}, "no type for wire b.0->b.0"},
      {boxes + "Wire \"b\" 0 \"b\" 0 0 0 NullT\n", {"-nub", "-mw", "0"},
       "no size for wire b.0-> b.0 - specify a '-mw<size>'?"},
      {boxes + "Wire \"out\" 0 \"in\" 0 4 0 \"i\"\n", {}, "wiring io boxes 'out' & 'in' directly together doesn't work"},
      {boxes + "Wire \"b\" 0 \"b\" 0 4 0 \"mii\"\n", {}, "unsupported type 'mii' on wire b.0->b.0"},
      {"Stream \"s\" In \"s_read\" \"tty\" 0 1 0\n", {}, "unknown io 'stream' 'tty'"},
      {"Stream \"s\" In \"s_read\" \"std_out\" 0 1 0\n", {}, "io 'stream' 'std_out' is specifed with wrong direction"},
      {"Function \"f\" \"f_x\"\n", {}, "malformed Function at OAM line 1"},
      {"Wire \"b\" 0 \"b\"\n", {}, "malformed Wire at OAM line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    box.write("p.oam", c.oam);
    std::vector<std::string> args = {"-nb", "-q", "-arch", "m32c", "-l", "lib"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("p.oam");
    expectRun(box.run(oam2c(), args), "", "ERROR: " + c.error + "\n", 1);
  }
  // 500 literals overrun the room for constants even though they are all the same number. The run
  // uses -doam, so the limit is found before any C is written.
  std::string many;
  for (int i = 0; i < 500; ++i) many += "MkInt 1\n";
  box.write("p.oam", many);
  expectRun(box.run(oam2c(), {"-nb", "-q", "-doam", "-l", "lib", "p.oam"}), "", "ERROR: exceeded contant size!\n", 1);
}

}  // namespace oam2c_test
