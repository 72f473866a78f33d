// Every program that orvoc builds goes through the analysis path whole:
// poamc -r prints, with and without -D, a program that declares every
// generated type and constructor it names and defines every generated
// function it applies; -R hands it to the stand-in analysis program, which
// finds it clean; none of the runs changes the code or the stub file.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "analysis_support.h"
#include "run_tool.h"
#include "whole_program.h"

namespace analysis_whole_test {

namespace {

using orvotest::noPanic;
using orvotest::RunResult;
using orvotest::Sandbox;
using orvotest::standInFirst;
namespace fs = std::filesystem;

// The programs orvoc refuses, each with the reason: they are no input of
// the analysis path.
const std::map<std::string, std::string>& refusedByOrvoc() {
  static const std::map<std::string, std::string> refused = {
      {"docs/examples/trap_application.orvo", "a type error the guide explains"},
      {"docs/examples/trap_bits.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_case.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_cons.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_constructor.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_keyword.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_let.orvo", "an invalid local declaration the guide explains"},
      {"docs/examples/trap_payload.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_rule.orvo", "a parse error the guide explains"},
      {"docs/examples/unreadable.orvo", "a type oam2c cannot read from a stream"},
      {"tests/e2e/fixtures/analysis/unions.orvo", "a name-pass error, taken only with --nc"},
      {"tests/e2e/fixtures/bytecode_prog.orvo", "byte code only"},
      {"tests/e2e/fixtures/front_end.orvo", "the front end's forms, not a program"},
      {"tests/e2e/fixtures/lib.orvo", "a module without boxes"},
      {"tests/e2e/fixtures/name_pass_mistakes.orvo", "name-pass errors"},
      {"tests/e2e/fixtures/parse_decls.orvo", "the parser's forms, not a program"},
      {"tests/e2e/fixtures/programs/stubs.orvo", "foreign calls without their C"},
      {"tests/e2e/fixtures/programs/union_exn.orvo", "a name-pass error"},
      {"tests/e2e/fixtures/typed_boxes.orvo", "type errors"},
  };
  return refused;
}

struct Program {
  std::string path;  // below the repository
};

std::ostream& operator<<(std::ostream& os, const Program& p) { return os << p.path; }

const fs::path& repository() {
  static const fs::path root = fs::path(ORVO_EXAMPLES).parent_path();
  return root;
}

std::vector<Program> programsThatBuild() {
  std::vector<std::string> paths;
  auto add = [&](const fs::path& file) {
    if (file.extension() == ".orvo") paths.push_back(fs::relative(file, repository()).string());
  };
  for (const char* dir : {"examples", "docs/examples"})
    for (const auto& e : fs::directory_iterator(repository() / dir)) add(e.path());
  for (const auto& e : fs::recursive_directory_iterator(repository() / "tests/e2e/fixtures")) add(e.path());
  std::sort(paths.begin(), paths.end());
  std::vector<Program> out;
  for (const std::string& p : paths)
    if (!refusedByOrvoc().count(p)) out.push_back({p});
  return out;
}

std::string programName(const testing::TestParamInfo<Program>& info) {
  std::string n;
  for (char c : info.param.path.substr(0, info.param.path.size() - 5))
    if (std::isalnum(static_cast<unsigned char>(c))) n += c;
  return n;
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

class WholeAnalysis : public testing::TestWithParam<Program> {};

TEST_P(WholeAnalysis, PrintsAWholeProgramThatTheAnalysisTakes) {
  const Program& p = GetParam();
  Sandbox box;
  const std::string name = fs::path(p.path).filename();
  const std::string stem = fs::path(p.path).stem();
  box.write(name, orvotest::readFile((repository() / p.path).string()));
  auto run = [&](std::vector<std::string> args) {
    args.push_back(name);
    return box.run(orvotest::poamc(), args, standInFirst());
  };
  RunResult plain = run({});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string oam = box.read(stem + ".oam"), stubs = box.read("orvostubs.c");
  const std::string opts = "--rax5-opts=allow=" + orvotest::allowedNamesOf(p.path);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-r"}, {"-r", "-D"}, {"-R", opts}}) {
    const std::string how = args[0] + (args.size() > 1 && args[1] == "-D" ? " -D" : "");
    RunResult r = run(args);
    ASSERT_EQ(r.status, 0) << how << " stops: " << lastLine(r.err);
    EXPECT_TRUE(noPanic(r.out + r.err)) << how;
    if (args[0] == "-R")
      EXPECT_TRUE(std::regex_search(r.out, std::regex("\nOK: [0-9]+ declarations"))) << r.out;
    else
      EXPECT_EQ(joined(orvotest::wholeProgramFaults(r.out, orvotest::allowedNameSet(p.path))), "") << how;
    EXPECT_EQ(box.read(stem + ".oam"), oam) << how;
    EXPECT_EQ(box.read("orvostubs.c"), stubs) << how;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, WholeAnalysis, testing::ValuesIn(programsThatBuild()), programName);

// The table of refusals names programs that exist.
TEST(WholeAnalysisTables, NameExistingPrograms) {
  for (const auto* table : {&refusedByOrvoc(), &orvotest::allowedNames()})
    for (const auto& entry : *table) EXPECT_TRUE(fs::exists(repository() / entry.first)) << entry.first;
}

}  // namespace

}  // namespace analysis_whole_test
