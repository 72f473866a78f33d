// The C preprocessor step of poamc -C.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "run_tool.h"

namespace cpp_step_test {

using orvotest::poamc;
using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

// The temporary file named in the "-- Running cpp" line, checked against
// the expected line for the source name.
std::string tempFileOf(const Sandbox& box, const RunResult& r, const std::string& source, const std::string& stem) {
  std::smatch m;
  // The groups are the source, the temporary path up to its last underscore, and the number: a
  // temporary file ending in /prog_123.orvo gives a second group ending in /prog and a third of
  // 123. A dot does not match a newline here, so no group runs over into the next line of output.
  std::regex line("-- Running cpp like this: cpp -P (.*) > (.*)_([0-9]+)\\.orvo\n");
  if (!std::regex_search(r.out, m, line)) {
    // The failure is recorded without ending the test, and the caller goes on with an empty name.
    ADD_FAILURE() << r.out;
    return "";
  }
  EXPECT_EQ(m[1], source);
  EXPECT_EQ(m[2], box.tmpdir() + "/" + stem);
  return m[2].str() + "_" + m[3].str() + ".orvo";
}

// The second output line proves that the temporary file, not prog.orvo, is what gets imported.
TEST(CppStep, DefinesTakeEffectInTheTemporaryFile) {
  Sandbox box;
  box.write("prog.orvo", "#define ANSWER 42\nf = ANSWER;\nexpression f;\n");
  RunResult r = box.run(poamc(), {"-C", "prog.orvo"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  std::string temp = tempFileOf(box, r, "prog.orvo", "prog");
  EXPECT_EQ(r.out, "-- Running cpp like this: cpp -P prog.orvo > " + temp + "\n-- importing " + temp + "\n");
  EXPECT_EQ(orvotest::readFile(temp), "f = 42;\nexpression f;\n");
}

// Had a shell read this name, the semicolon or the $( ) would have run touch and left pwned or
// pwned2 in the sandbox.
TEST(CppStep, FileNamesAreNotShellText) {
  Sandbox box;
  const std::string odd = "my prog;touch pwned $(touch pwned2).orvo";
  box.write(odd, "#define X 1\nx = X;\nexpression x;\n");
  RunResult r = box.run(poamc(), {"-C", odd});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(orvotest::readFile(tempFileOf(box, r, odd, "my prog;touch pwned $(touch pwned2)")), "x = 1;\nexpression x;\n");
  EXPECT_FALSE(box.exists("pwned") || box.exists("pwned2"));

  // A name that starts with "-" is a file, not an option of cpp.
  box.write("-D.orvo", "#ifdef X\nwrong\n#endif\nright = 1;\nexpression right;\n");
  // The "--" ends the options of poamc itself, so that the name gets as far as cpp.
  r = box.run(poamc(), {"-C", "--", "-D.orvo"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(orvotest::readFile(tempFileOf(box, r, "-D.orvo", "-D")), "right = 1;\nexpression right;\n");
}

TEST(CppStep, FailingCppStopsTheRun) {
  Sandbox box;
  box.write("prog.orvo", "#error no good\n");
  RunResult r = box.run(poamc(), {"-C", "prog.orvo"});
  EXPECT_EQ(r.status, 1);
  const std::string last = "poamc: cpp -P prog.orvo failed with exit status 1\n";
  // This must end the test on a short text: the unsigned subtraction below would wrap round and
  // substr would throw.
  ASSERT_GE(r.err.size(), last.size());
  EXPECT_EQ(r.err.substr(r.err.size() - last.size()), last);
  EXPECT_NE(r.err.find("no good"), std::string::npos);

  // With PATH naming a missing directory cpp is not found, so standard error holds the line from
  // poamc alone.
  r = box.run(poamc(), {"-C", "prog.orvo"}, {{"PATH", box.dir() + "/nothing-here"}});
  EXPECT_EQ(r.err, "poamc: cpp could not be started: No such file or directory\n");
  EXPECT_EQ(r.status, 1);
  // Called for its checks only: the line announcing cpp is printed even when cpp cannot be
  // started.
  tempFileOf(box, r, "prog.orvo", "prog");
}

TEST(CppStep, UncreatableTemporaryFileStopsTheRun) {
  Sandbox box;
  box.write("prog.orvo", "x = 1\n");
  std::string tmp = box.dir() + "/no-such-dir";
  RunResult r = box.run(poamc(), {"-C", "prog.orvo"}, {{"TMPDIR", tmp}});
  EXPECT_EQ(r.status, 1);
  // The number differs from run to run, hence a pattern; regex_match makes it cover the whole of
  // standard error, so no further message may follow.
  std::regex err("poamc: " + tmp + "/prog_[0-9]+\\.orvo: openFile: does not exist \\(No such file or directory\\)\n");
  EXPECT_TRUE(std::regex_match(r.err, err)) << r.err;
}

}  // namespace

}  // namespace cpp_step_test
