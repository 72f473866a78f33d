// The name pass and the level check run on every compilation: all findings
// of the name pass in one message, the level report with -v, and the stop
// of a program above the requested level, which writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_tool.h"

namespace static_checks_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

RunResult compile(Sandbox& box, const std::string& fixture, std::vector<std::string> args = {}) {
  box.copyFixture(fixture);
  args.push_back(fixture);
  return box.run(orvotest::poamc(), args);
}

// Without the type checker code generation warns for every node that has no
// inferred type; several top-level expressions give a warning of their own.
void expectOnlyWarnings(const std::string& err) {
  size_t from = 0;
  for (size_t nl; (nl = err.find('\n', from)) != std::string::npos; from = nl + 1) {
    std::string line = err.substr(from, nl - from);
    EXPECT_TRUE(line == "-- WARNING: no HM type inferred; using nullT as type" ||
                line == "WARNING: oami can't handle multiple expressions")
        << line;
  }
  EXPECT_EQ(from, err.size());
}

void expectWritten(const Sandbox& box, const std::string& stem, bool written) {
  EXPECT_EQ(box.exists(stem + ".oam"), written);
  EXPECT_EQ(box.exists("orvostubs.c"), written);
  EXPECT_FALSE(box.exists(stem + ".boam"));
}

TEST(StaticChecks, AllFindingsInOneMessage) {
  Sandbox box;
  RunResult r = compile(box, "name_pass_mistakes.orvo");
  EXPECT_EQ(r.out, "-- importing name_pass_mistakes.orvo\n");
  EXPECT_EQ(r.err,
            "poamc: : show.o not wired reflexively to facbox.x\n"
            "\n"
            " fac: fca not declared\n"
            "facbox: facbox.y declared already\n"
            "facbox: stream.output already wired to facbox.y\n"
            ": stream.log not wired\n"
            "\n");
  EXPECT_EQ(r.status, 1);
  expectWritten(box, "name_pass_mistakes", false);
  // Without the name pass (and the type checker, which finds the unknown
  // name too) the same program gets through the checks.
  Sandbox unchecked;
  r = compile(unchecked, "name_pass_mistakes.orvo", {"--nc", "--nt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.err.empty());
  expectOnlyWarnings(r.err);
  expectWritten(unchecked, "name_pass_mistakes", true);
}

TEST(StaticChecks, MendedProgramPassesAndReportsItsLevels) {
  Sandbox box;
  RunResult r = compile(box, "name_pass_fixed.orvo");
  EXPECT_EQ(r.out, "-- importing name_pass_fixed.orvo\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  expectWritten(box, "name_pass_fixed", true);
  r = box.run(orvotest::poamc(), {"-v", "name_pass_fixed.orvo"});
  EXPECT_EQ(r.err,
            "Level of function fac is PROrvo\n"
            "Level of box show is PROrvo\n"
            "Level of box facbox is FSMOrvo\n");
  EXPECT_EQ(r.status, 0);
}

TEST(StaticChecks, ProgramAboveTheRequestedLevel) {
  // A parameterless definition holding a list is measured where a box uses it.
  struct Case {
    std::vector<std::string> args;
    std::string err;
    int status;
  } cases[] = {
      {{"-l", "HW"}, "poamc: PANIC: level of code is higher than required: HOOrvo actual, HWOrvo requested\n", 1},
      {{"-l", "FSM"}, "poamc: PANIC: level of code is higher than required: HOOrvo actual, FSMOrvo requested\n", 1},
      {{"-v", "-l", "HO"}, "Level of constant xs is HOOrvo\nLevel of box pick is HOOrvo\n", 0},
  };
  for (const Case& c : cases) {
    Sandbox box;
    RunResult r = compile(box, "level_lists.orvo", c.args);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
    expectWritten(box, "level_lists", c.status == 0);
  }
}

TEST(StaticChecks, LowestLevelProgram) {
  Sandbox box;
  RunResult r = compile(box, "level_flip.orvo", {"-v", "-l", "HW"});
  EXPECT_EQ(r.err, "Level of box flip is HWOrvo\n");
  EXPECT_EQ(r.status, 0);
}

TEST(StaticChecks, FirstStopsOfTheNamePass) {
  struct Case {
    std::string program, err;
  } cases[] = {
      {"f x = x;\nconstant c = 1;\n", "poamc: no top-level boxes or expressions defined\n"},
      // Pairing stops win over port counts and collected findings.
      {"box a in (i :: int 32) out (o :: int 32) match v -> w;\n"
       "wire a (s, t) (u);\nwire z (s) (u);\n",
       "poamc: wire z: missing box\n"},
      {"box a in (i :: int 32) out (o :: int 32) match v -> v;\nstream s from \"std_in\";\n"
       "stream u to \"std_out\";\nwire a (s, s) (u);\n",
       "poamc: a in: too many wires\n"},
  };
  for (const Case& c : cases) {
    Sandbox box;
    box.write("prog.orvo", c.program);
    RunResult r = box.run(orvotest::poamc(), {"prog.orvo"});
    EXPECT_EQ(r.err, c.err) << c.program;
    EXPECT_EQ(r.status, 1);
  }
}

TEST(StaticChecks, ExamplesPassTheChecks) {
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ORVO_EXAMPLES)) {
    if (entry.path().extension() != ".orvo") continue;
    ++seen;
    Sandbox box;
    const std::string name = entry.path().filename().string();
    box.write(name, orvotest::readFile(entry.path().string()));
    RunResult r = box.run(orvotest::poamc(), {"--nt", name});
    expectOnlyWarnings(r.err);
    EXPECT_EQ(r.status, 0) << entry.path();
    expectWritten(box, entry.path().stem().string(), true);
  }
  EXPECT_GT(seen, 0);
}

}  // namespace

}  // namespace static_checks_test
