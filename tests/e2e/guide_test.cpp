// The user's guide, docs/guide.md: every file of docs/examples is shown in
// it as it is, and every program it shows builds and runs with the input,
// output and messages shown, so that the guide cannot drift from the chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "example_run.h"

namespace guide_test {

namespace fs = std::filesystem;
using orvotest::Chain;
using orvotest::readFile;
using orvotest::RunResult;

namespace {

const std::string examples = std::string(ORVO_DOCS) + "/examples";

// The text of each fenced code block of the guide.
std::set<std::string> codeBlocks() {
  std::istringstream guide(readFile(std::string(ORVO_DOCS) + "/guide.md"));
  std::set<std::string> blocks;
  std::optional<std::string> open;
  for (std::string line; std::getline(guide, line);) {
    if (line.starts_with("```")) {
      if (open) blocks.insert(*open);
      open = open ? std::nullopt : std::optional<std::string>("");
    } else if (open) {
      *open += line + "\n";
    }
  }
  return blocks;
}

}  // namespace

TEST(Guide, ShowsEachExampleFileAsItIs) {
  std::set<std::string> blocks = codeBlocks();
  for (const auto& e : fs::directory_iterator(examples))
    EXPECT_TRUE(blocks.contains(readFile(e.path().string()))) << e.path();
  // The programs of examples/ that the guide shows.
  for (const char* f : {"counter.orvo", "counter.expected", "merge.orvo", "merge.expected", "timeout.orvo",
                        "timeout.in", "timeout.expected"})
    EXPECT_TRUE(blocks.contains(readFile(std::string(ORVO_EXAMPLES) + "/" + f))) << f;
}

TEST(Guide, ProgramsRunBoxedAndUnboxed) {
  for (const char* name : {"squares", "records", "vectors", "running_sum", "first_come", "patterns", "expanded",
                           "detour", "negative", "wrapping", "sizes", "overflow", "space_bound", "scale", "fixed",
                           "analysis", "indices", "vector_builtins", "bytes"})
    for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"-box"}}) {
      SCOPED_TRACE(std::string(name) + (mode.empty() ? "" : " -box"));
      orvotest::expectProgramRuns(examples, name, mode);
    }
}

// A malformed value is skipped and named, and reading goes on; a list
// cannot be read.
TEST(Guide, InputThatIsNotAValue) {
  for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"-box"}}) {
    Chain chain;
    chain.box().write("squares.orvo", readFile(examples + "/squares.orvo"));
    chain.box().write("unreadable.orvo", readFile(examples + "/unreadable.orvo"));
    std::vector<std::string> args = mode;
    args.push_back("squares.orvo");
    ASSERT_EQ(chain.orvoc(args).status, 0);
    RunResult r = chain.box().run("sh", {"-c", "printf '3 4x (-4) 5\\n' | ./squares"});
    EXPECT_EQ(r.out, "9\n25\n");
    EXPECT_EQ(r.err,
              "stream input: skipped \"4x\": not a value of its type\n"
              "stream input: skipped \"(-4)\": not a value of its type\n");
    EXPECT_EQ(r.status, 0);
    args.back() = "unreadable.orvo";
    r = chain.orvoc(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.ends_with("ERROR: union/list on input\nCommand failed (256)\n")) << r.err;
  }
}

// A string too long for its wire stops the program; -mw gives the wire
// room. A recursion without end runs out of stack.
TEST(Guide, SizesTooSmall) {
  for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"-box"}}) {
    Chain chain;
    chain.box().write("stars.orvo", readFile(examples + "/stars.orvo"));
    std::vector<std::string> args = mode;
    args.push_back("stars.orvo");
    RunResult built = chain.orvoc(args);
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    RunResult r = chain.box().run("sh", {"-c", "exec ./stars < \"$0\"", examples + "/stars.in"});
    EXPECT_EQ(r.out, "****************************************\n");
    EXPECT_EQ(r.err, "Unhandled exception WireOverflow in box draw\n");
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> roomy = mode;
    roomy.insert(roomy.end(), {"-mw", "100"});
    orvotest::expectProgramRuns(examples, "stars", roomy);

    Chain hello;
    hello.box().write("hello.orvo", readFile(std::string(ORVO_EXAMPLES) + "/hello.orvo"));
    args.back() = "hello.orvo";
    ASSERT_EQ(hello.orvoc(args).status, 0);
    r = hello.box().run("sh", {"-c", "echo -4 | ./hello"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Unhandled exception StackOverflow in box facbox\n");
    EXPECT_EQ(r.status, 1);
  }
}

// A list of nine int 32 overflows the default wire boxed and fits unboxed,
// or boxed in the room that -mw gives.
TEST(Guide, ListRoomOnAWire) {
  Chain chain;
  chain.box().write("counts.orvo", readFile(examples + "/counts.orvo"));
  RunResult built = chain.orvoc({"counts.orvo"});
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  RunResult r = chain.box().run("sh", {"-c", "exec ./counts < \"$0\"", examples + "/counts.in"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Unhandled exception WireOverflow in box count\n");
  EXPECT_EQ(r.status, 1);
  for (const std::vector<std::string>& mode : {std::vector<std::string>{"-box"}, {"-mw", "56"}}) {
    SCOPED_TRACE(mode.front());
    orvotest::expectProgramRuns(examples, "counts", mode);
  }
}

TEST(Guide, TrapsGiveTheirMessages) {
  for (const auto& e : fs::directory_iterator(examples)) {
    std::string name = e.path().filename().string();
    if (!name.starts_with("trap_") || e.path().extension() != ".orvo") continue;
    orvotest::Sandbox box;
    box.write(name, readFile(e.path().string()));
    RunResult r = box.run(orvotest::poamc(), {name});
    EXPECT_EQ(r.err, readFile(examples + "/" + e.path().stem().string() + ".err")) << name;
    EXPECT_EQ(r.status, 1) << name;
  }
}

// The m32c target: poamc and oam2c write the program's C text, and with gcc
// the layout builds and runs on this machine.
TEST(Guide, M32cTextAndHostLayout) {
  Chain chain;
  const orvotest::Sandbox& box = chain.box();
  box.write("counter.orvo", readFile(std::string(ORVO_EXAMPLES) + "/counter.orvo"));
  std::string bin = std::string(ORVO_STAGE) + "/bin/";
  ASSERT_EQ(box.run(bin + "poamc", {"counter.orvo"}).status, 0);
  RunResult r = box.run(bin + "oam2c", {"-q", "-nub", "-arch", "m32c", "counter.oam"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string c = box.read("counter.c");
  EXPECT_NE(c.find(" * arch = m32c\n"), std::string::npos);
  EXPECT_NE(c.find("#ifdef INSTRUMENTATION\n"), std::string::npos);
  ASSERT_EQ(chain.orvoc({"-arch", "m32c", "counter.orvo"}).status, 0);
  RunResult run = box.run("sh", {"-c", "echo 1 2 3 | ./counter"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// poamc -r prints the program for the analysis and compiles it; -R writes it
// to TMPDIR, runs the analysis program on it with the resource, the options
// of the pragma (which win over --rax5-opts) and the file, and prints what
// it wrote. Both files stay.
TEST(Guide, ResourceAnalysisHandsTheProgramOver) {
  orvotest::Sandbox box;
  box.write("analysis.orvo", readFile(examples + "/analysis.orvo"));
  RunResult r = box.run(orvotest::poamc(), {"-r", "analysis.orvo"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Number of type fixes: 0\n");
  EXPECT_TRUE(r.out.starts_with("-- importing analysis.orvo\n-- AST in geek-normal-form ")) << r.out;
  EXPECT_TRUE(r.out.ends_with("\n" + std::string(50, '-') + "\n")) << r.out;
  EXPECT_TRUE(box.exists("analysis.oam") && box.exists("orvostubs.c"));
  const std::string printed = r.out;

  r = box.run(orvotest::poamc(), {"-R", "--rax5-prg=echo", "--rax5-opts=-a", "analysis.orvo"});
  EXPECT_EQ(r.status, 0);
  std::smatch m;
  const std::regex handed("\n(H -v (" + box.tmpdir() + "/analysis_[0-9]+)\\.rax5)\n\n$");
  ASSERT_TRUE(std::regex_search(r.out, m, handed)) << r.out;
  EXPECT_EQ(readFile(m[2].str() + ".lfd"), m[1].str() + "\n");
  const std::string text = readFile(m[2].str() + ".rax5");
  EXPECT_NE(printed.find(text), std::string::npos);

  r = box.run(orvotest::poamc(), {"-R", "analysis.orvo"}, {{"PATH", "/nonexistent"}});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("-- WARNING: analysis program rax5 could not be started: No such file or directory\n"),
            std::string::npos)
      << r.err;
}

}  // namespace guide_test
