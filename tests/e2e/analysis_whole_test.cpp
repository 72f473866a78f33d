// Every program that orvoc builds goes through the analysis path whole:
// poamc -r prints, with and without -D, a program that declares every
// generated type and constructor it names and defines every generated
// function it applies; -R hands it to the stand-in analysis program, which
// finds it clean (or, for a program the path refuses, each run stops with
// its one message); none of the runs changes the code or the stub file.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "analysis_support.h"
#include "buildable_programs.h"
#include "run_tool.h"
#include "whole_program.h"

namespace analysis_whole_test {

namespace {

using orvotest::noPanic;
using orvotest::RunResult;
using orvotest::Sandbox;
using orvotest::standInFirst;
namespace fs = std::filesystem;

// The programs orvoc builds that the analysis path refuses, each with its
// one message: it takes monomorphic functions only.
const std::map<std::string, std::string>& refusedByTheAnalysis() {
  static const std::map<std::string, std::string> refused = {
      {"tests/e2e/fixtures/values/overloads.orvo",
       "20:6: 'wrem' is polymorphic; the resource analysis needs monomorphic functions"},
      {"tests/e2e/fixtures/typed_recursion.orvo",
       "5:5: 'len' is polymorphic; the resource analysis needs monomorphic functions"},
  };
  return refused;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

std::string lastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const size_t start = text.rfind('\n', end) + 1;  // 0 on the first line
  return text.substr(start, end + 1 - start);
}

class WholeAnalysis : public testing::TestWithParam<std::string> {};

TEST_P(WholeAnalysis, PrintsAWholeProgramThatTheAnalysisTakes) {
  const std::string& path = GetParam();
  Sandbox box;
  const std::string name = fs::path(path).filename();
  const std::string stem = fs::path(path).stem();
  box.write(name, orvotest::readFile((orvotest::repository() / path).string()));
  auto run = [&](std::vector<std::string> args) {
    args.push_back(name);
    return box.run(orvotest::poamc(), args, standInFirst());
  };
  RunResult plain = run({});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string oam = box.read(stem + ".oam"), stubs = box.read("orvostubs.c");
  const std::string opts = "--rax5-opts=allow=" + orvotest::allowedNamesOf(path);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-r"}, {"-r", "-D"}, {"-R", opts}}) {
    const std::string how = args[0] + (args.size() > 1 && args[1] == "-D" ? " -D" : "");
    RunResult r = run(args);
    if (auto refused = refusedByTheAnalysis().find(path); refused != refusedByTheAnalysis().end()) {
      EXPECT_EQ(r.status, 1) << how;
      EXPECT_EQ(lastLine(r.err), "poamc: " + refused->second) << how;
      EXPECT_EQ(box.read(stem + ".oam"), oam) << how;
      continue;
    }
    ASSERT_EQ(r.status, 0) << how << " stops: " << lastLine(r.err);
    EXPECT_TRUE(noPanic(r.out + r.err)) << how;
    if (args[0] == "-R")
      EXPECT_TRUE(std::regex_search(r.out, std::regex("\nOK: [0-9]+ declarations"))) << r.out;
    else
      EXPECT_EQ(joined(orvotest::wholeProgramFaults(r.out, orvotest::allowedNameSet(path))), "") << how;
    EXPECT_EQ(box.read(stem + ".oam"), oam) << how;
    EXPECT_EQ(box.read("orvostubs.c"), stubs) << how;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, WholeAnalysis, testing::ValuesIn(orvotest::programsThatBuild()),
                         orvotest::programTestName);

// The table of refusals names programs that exist.
TEST(WholeAnalysisTables, NameExistingPrograms) {
  for (const auto* table : {&orvotest::refusedByOrvoc(), &refusedByTheAnalysis(), &orvotest::allowedNames()})
    for (const auto& entry : *table) EXPECT_TRUE(fs::exists(orvotest::repository() / entry.first)) << entry.first;
}

}  // namespace

}  // namespace analysis_whole_test
