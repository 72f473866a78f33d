#include "driver/run_analysis.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "driver/build_info.h"
#include "fatal_text.h"
#include "run_tool.h"
#include "tmpdir_env.h"

namespace run_analysis_test {

using namespace orvo;

namespace {

// The analysis input of a program without declarations.
const std::string emptyProgram =
    "\n-- 0 declarations in total\n-- 0 function declarations, split into 0 letrec blocks\n-- checksum: 0\n"
    "program\n\n-- Functions\n-- Boxes\n";

void writeEmpty(Pretty::Sink& out) { out.put(emptyProgram); }

const std::string standIn = std::string(ORVO_RAX5_DIR) + "/rax5";

// fatal is "no error" when runAnalysis returned normally.
struct Outcome {
  std::string out, err, fatal;
};

// runAnalysis of the empty program for prog.orvo, temporary files in a
// sandbox's TMPDIR (tmp is set to it), output with that folder as "<tmp>"
// and the process number as "<pid>".
Outcome analyse(Args args, std::string& tmp, const std::string& tmpdir = "") {
  orvotest::Sandbox box;
  // A given tmpdir takes the place of the sandbox's, which lets a test name a folder that does not
  // exist.
  tmp = tmpdir.empty() ? box.tmpdir() : tmpdir;
  orvotest::TmpDir env(tmp.c_str());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome r;
  // The error is caught inside the captures; if it escaped, both streams would stay redirected for
  // the tests that follow.
  r.fatal = orvotest::fatalText([&] { runAnalysis(args, "src/prog.orvo", 7, writeEmpty); });
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  // The folder is replaced before the process number. The other way round, a folder name
  // containing that number would be changed first and no longer be found.
  for (std::string* s : {&r.out, &r.err, &r.fatal}) {
    *s = orvotest::withoutDir(*s, tmp);
    const std::string pid = std::to_string(getpid());
    // Each search starts from the beginning again; it comes to an end because the inserted mark
    // contains no digits.
    for (size_t at = s->find(pid); at != std::string::npos; at = s->find(pid)) s->replace(at, pid.size(), "<pid>");
  }
  return r;
}

Args withAnalysis(std::optional<std::string> program = standIn) {
  Args a;
  a.doInfer = true;
  a.analyseThis = "H";
  a.rax5prg = program;
  return a;
}

// The 7 is the count analyse passes in. It is printed as given and need not agree with the 0
// declarations of emptyProgram.
const std::string heading =
    std::string("-- AST in geek-normal-form ") + compilerRevision + " 7 declarations in total ---------------\n";
// Only the stem of src/prog.orvo goes into the names; its folder is dropped.
const std::string input = "<dir>/prog_<pid>.rax5", result = "<dir>/prog_<pid>.lfd";

TEST(RunAnalysis, PrintsTheHeadingAndTheProgramsOutput) {
  std::string tmp;
  Outcome r = analyse(withAnalysis(), tmp);
  EXPECT_EQ(r.out, heading + "args: [H] [" + input + "]\nOK: 0 declarations, 0 blocks, 0 applications\n\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.fatal, "no error");
}

// Small pieces and pieces larger than a block of writing alike.
TEST(RunAnalysis, TheInputFileHoldsTheRenderingAsItIs) {
  orvotest::Sandbox box;
  orvotest::TmpDir env(box.tmpdir().c_str());
  const std::string large(100000, 'x');
  std::string pid = std::to_string(getpid());
  testing::internal::CaptureStdout();
  runAnalysis(withAnalysis(), "prog.orvo", 0, [&](Pretty::Sink& out) {
    // These are 140000 bytes in pieces of two, then 100000 in one piece, then a single byte. The
    // file must keep that order across both ways of writing and must not lose the short rest at
    // the end.
    for (int i = 0; i < 70000; ++i) out.put("ab");
    out.put(large);
    out.put("c");
  });
  testing::internal::GetCapturedStdout();
  std::string many;
  for (int i = 0; i < 70000; ++i) many += "ab";
  EXPECT_EQ(orvotest::readFile(box.tmpdir() + "/prog_" + pid + ".rax5"), many + large + "c");
  testing::internal::CaptureStdout();
  // The process and the stem are the same, so this run uses the same file names. The new text is
  // far shorter, and anything left of the 240001 bytes before it would show.
  runAnalysis(withAnalysis(), "prog.orvo", 0, [](Pretty::Sink& out) { out.put("no final line break"); });
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(orvotest::readFile(box.tmpdir() + "/prog_" + pid + ".rax5"), "no final line break");
  EXPECT_EQ(orvotest::readFile(box.tmpdir() + "/prog_" + pid + ".lfd"),
            "args: [H] [" + box.tmpdir() + "/prog_" + pid + ".rax5]\nbad header\n");
}

TEST(RunAnalysis, VerboseLinesResourceAndOptions) {
  struct Case {
    std::string resource;
    std::optional<std::string> options;
    std::string echoed, words;
  };
  // The options are split at runs of blanks for the program, so "a  b c" arrives as three words,
  // while the line that announces the call shows the string with both blanks kept.
  for (const Case& c :
       {Case{"H", std::nullopt, " H ", "[H]"}, Case{"space", "a  b c", " space a  b c", "[space] [a] [b] [c]"}}) {
    Args a = withAnalysis();
    a.verbose = true;
    a.analyseThis = c.resource;
    a.rax5opts = c.options;
    std::string tmp;
    Outcome r = analyse(a, tmp);
    EXPECT_EQ(r.out, "-- Writing .rax5 code to file " + input + "\n" + heading + "-- Running rax5 like this " +
                         standIn + " " + c.echoed + " " + input + " > " + result +
                         "\n-- Return code from running analysis: ExitSuccess\nargs: " + c.words + " [" + input +
                         "]\nOK: 0 declarations, 0 blocks, 0 applications\n\n")
        << c.resource;
  }
}

// A failing analysis is reported, and poamc goes on.
TEST(RunAnalysis, ExitStatusesAreReportedNotFatal) {
  struct Case {
    std::optional<std::string> program, options;
    std::string status, warning, output;
  };
  const std::string missing = "/nonexistent/rax5";
  // A program ended by a signal is reported as 128 plus its number, so 9 gives 137. One that
  // cannot be started counts as 127, and the warning then carries the system's reason instead of a
  // status.
  for (const Case& c :
       {Case{standIn, "exit=3", "ExitFailure 3", "returned ExitFailure 3",
             "args: [H] [exit=3] [" + input + "]\nOK: 0 declarations, 0 blocks, 0 applications\n"},
        Case{standIn, "kill=9", "ExitFailure 137", "returned ExitFailure 137", ""},
        Case{standIn, "quiet", "ExitSuccess", "", ""},
        Case{missing, std::nullopt, "ExitFailure 127", "could not be started: No such file or directory", ""}}) {
    Args a = withAnalysis(c.program);
    a.verbose = true;
    a.rax5opts = c.options;
    std::string tmp;
    Outcome r = analyse(a, tmp);
    // The line break after the output is printed even when the output is empty, as in the last
    // three cases.
    EXPECT_NE(r.out.find("-- Return code from running analysis: " + c.status + "\n" + c.output + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, c.warning.empty() ? "" : "-- WARNING: analysis program " + *c.program + " " + c.warning + "\n");
    EXPECT_EQ(r.fatal, "no error");
  }
}

// Links planted at the temporary names are replaced, their targets kept.
TEST(RunAnalysis, LinksAtTheTemporaryNamesLeaveTheirTargets) {
  orvotest::Sandbox box;
  orvotest::TmpDir env(box.tmpdir().c_str());
  std::string pid = std::to_string(getpid());
  for (const char* ext : {".rax5", ".lfd"}) {
    box.write(std::string("target") + ext, "kept");
    // Without the link in place the checks below would pass and show nothing, so a failure here
    // ends the test.
    ASSERT_EQ(symlink((box.dir() + "/target" + ext).c_str(), (box.tmpdir() + "/prog_" + pid + ext).c_str()), 0);
  }
  testing::internal::CaptureStdout();
  runAnalysis(withAnalysis(), "prog.orvo", 0, writeEmpty);
  testing::internal::GetCapturedStdout();
  for (const char* ext : {".rax5", ".lfd"}) EXPECT_EQ(box.read(std::string("target") + ext), "kept");
  EXPECT_EQ(orvotest::readFile(box.tmpdir() + "/prog_" + pid + ".rax5"), emptyProgram);
}

TEST(RunAnalysis, AnInputFileThatCannotBeMadeStopsAfterTheHeading) {
  std::string tmp;
  Outcome r = analyse(withAnalysis(), tmp, "/nonexistent/folder");
  // The heading is printed before the input file is created, so it is already out when that fails;
  // no output of a program may follow it.
  EXPECT_EQ(r.out, heading);
  EXPECT_EQ(r.fatal, "<dir>/prog_<pid>.rax5: openFile: does not exist (No such file or directory)");
}

}  // namespace

}  // namespace run_analysis_test
