// The resource-analysis path end to end: poamc -r prints the analysis input,
// -R hands it to the analysis program, here the stand-in first on PATH that
// checks every applied name is defined once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "analysis_support.h"
#include "cpu_time.h"
#include "golden.h"
#include "orvoc_chain.h"
#include "run_tool.h"
#include "whole_program.h"

namespace analysis_path_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;
using orvotest::noPanic;
using orvotest::standInFirst;

// The temporary folder as "<dir>", the process number in a temporary name
// as "<pid>".
std::string normalised(const std::string& text, const Sandbox& box) {
  static const std::regex pid("_[0-9]+\\.(rax5|lfd)");
  return std::regex_replace(orvotest::withoutDir(text, box.tmpdir()), pid, "_<pid>.$1");
}

RunResult poamc(const Sandbox& box, std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
  for (const auto& [k, v] : standInFirst()) env.try_emplace(k, v);
  return box.run(orvotest::poamc(), args, env);
}

// A program of examples/ or of tests/e2e/fixtures/analysis in the sandbox.
std::string copyProgram(const Sandbox& box, const std::string& file, std::string as = "") {
  const std::string path = file.find('/') == std::string::npos ? std::string(ORVO_EXAMPLES) + "/" + file
                                                               : orvotest::fixture(file);
  if (as.empty()) as = std::filesystem::path(path).filename();
  box.write(as, orvotest::readFile(path));
  return as;
}

std::string heading(const std::string& count) {
  return "-- AST in geek-normal-form  1.5.2.48 " + count + " declarations in total ---------------\n";
}

// The stand-in's verdict on a clean input, with the heading's count.
const std::regex okLine("OK: ([0-9]+) declarations, [0-9]+ blocks, [0-9]+ applications\n");

std::string count(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex(" ([0-9]+) declarations in total -")) ? m[1].str() : "?";
}

TEST(AnalysisRun, ResourceOptionsAndProgram) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string words;
  };
  Sandbox box;
  copyProgram(box, "hello.orvo");
  box.write("pragma.orvo", "{-# RAX5_OPTS: a  b c #-}\n" + box.read("hello.orvo"));
  std::filesystem::copy_file(std::string(ORVO_RAX5_DIR) + "/rax5", box.dir() + "/fake");
  const std::string input = "<dir>/hello_<pid>.rax5";
  for (const Case& c : {Case{{"-R", "hello.orvo"}, {}, "[H]"},
                        Case{{"-Rspace", "--rax5-opts", "a  b c", "hello.orvo"}, {}, "[space] [a] [b] [c]"},
                        Case{{"-Rspace", "pragma.orvo"}, {}, "[space] [a] [b] [c]"},
                        Case{{"-R", "--rax5-prg=./fake", "hello.orvo"}, {{"PATH", "/nonexistent"}}, "[H]"}}) {
    RunResult r = poamc(box, c.args, c.env);
    std::string out = normalised(r.out, box);
    const std::string file = c.args.back().substr(0, c.args.back().find('.'));
    const std::string in = "<dir>/" + file + "_<pid>.rax5";
    std::smatch ok;
    ASSERT_TRUE(std::regex_search(out, ok, okLine)) << out << r.err;
    EXPECT_EQ(out, "-- importing " + c.args.back() + "\n" + heading(ok[1].str()) + "args: " + c.words + " [" + in +
                       "]\n" + ok[0].str() + "\n")
        << c.words;
    EXPECT_EQ(r.status, 0) << r.err;
  }

  RunResult v = poamc(box, {"-R", "-v", "hello.orvo"});
  const std::string out = normalised(v.out, box);
  size_t at = 0;
  for (const std::string& line : {"-- Writing .rax5 code to file " + input + "\n", heading(count(out)),
                                  "-- Running rax5 like this rax5  H  " + input + " > <dir>/hello_<pid>.lfd\n",
                                  std::string("-- Return code from running analysis: ExitSuccess\n"),
                                  "args: [H] [" + input + "]\n"}) {
    size_t next = out.find(line, at);
    EXPECT_NE(next, std::string::npos) << line << out;
    if (next != std::string::npos) at = next + line.size();
  }
  RunResult prg = poamc(box, {"-R", "-v", "--rax5-prg=./fake", "hello.orvo"});
  EXPECT_NE(normalised(prg.out, box).find("-- Running rax5 like this ./fake  H  " + input), std::string::npos);
}

// A source file cannot choose the program that compiling it runs, neither
// through poamc nor through orvoc; it still gives words to the user's.
TEST(AnalysisRun, APragmaCannotChooseTheProgram) {
  Sandbox box;
  copyProgram(box, "hello.orvo");
  box.write("p.orvo", "{-# POAMC_OPTS: -R-c, POAMC_OPTS: --rax5-prg=sh, RAX5_OPTS: touch\tPWNED #-}\n" +
                          box.read("hello.orvo"));
  const std::string refusal =
      "poamc: p.orvo:1: the option pragma may not set --rax5-prg, which names a program to run; give it on the "
      "command line\n";
  RunResult r = poamc(box, {"p.orvo"});
  EXPECT_EQ(r.err, refusal);
  EXPECT_EQ(r.status, 1);
  RunResult chain = box.run(orvotest::stagedOrvoc(), {"p.orvo"}, standInFirst());
  EXPECT_EQ(chain.err, refusal + "Command failed (256)\n");
  EXPECT_EQ(chain.status, 1);
  EXPECT_EQ(box.names(), (std::vector<std::string>{"hello.orvo", "p.orvo"}));
  box.write("q.orvo", "{-# POAMC_OPTS: -R-c, RAX5_OPTS: touch\tPWNED #-}\n" + box.read("hello.orvo"));
  RunResult chosen = poamc(box, {"q.orvo"});
  EXPECT_NE(chosen.out.find("args: [-c] [touch\tPWNED] ["), std::string::npos) << chosen.out;
  EXPECT_EQ(chosen.status, 0);
}

// A failing or missing analysis program is reported, and poamc goes on.
TEST(AnalysisRun, FailuresAreReportedAndTheCompilationGoesOn) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string status, warning;
  };
  for (const Case& c :
       {Case{{"--rax5-opts", "exit=3"}, {}, "ExitFailure 3", "returned ExitFailure 3"},
        Case{{"--rax5-opts", "kill=9"}, {}, "ExitFailure 137", "returned ExitFailure 137"},
        Case{{}, {{"PATH", "/nonexistent"}}, "ExitFailure 127", "could not be started: No such file or directory"}}) {
    Sandbox box;
    copyProgram(box, "hello.orvo");
    std::vector<std::string> args = {"-R", "-v"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("hello.orvo");
    RunResult r = poamc(box, args, c.env);
    EXPECT_NE(r.out.find("-- Return code from running analysis: " + c.status + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("\n-- WARNING: analysis program rax5 " + c.warning + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 0) << c.status;
    EXPECT_TRUE(box.exists("hello.oam") && box.exists("orvostubs.c"));
  }
  // Without -v the heading and the empty output stay.
  Sandbox box;
  copyProgram(box, "hello.orvo");
  RunResult r = poamc(box, {"-R", "hello.orvo"}, {{"PATH", "/nonexistent"}});
  EXPECT_EQ(r.out, "-- importing hello.orvo\n" + heading(count(r.out)) + "\n");
  EXPECT_EQ(normalised(r.err, box),
            "Number of type fixes: 0\n"
            "-- WARNING: analysis program rax5 could not be started: No such file or directory\n");
  EXPECT_EQ(r.status, 0);
}

TEST(AnalysisRun, AnInputFileThatCannotBeMadeStopsAfterTheHeading) {
  Sandbox box;
  copyProgram(box, "hello.orvo", "prog.orvo");
  const std::string missing = box.tmpdir() + "/none";
  RunResult r = poamc(box, {"-R", "prog.orvo"}, {{"TMPDIR", missing}});
  EXPECT_EQ(r.out, "-- importing prog.orvo\n" + heading(count(r.out)));
  EXPECT_EQ(normalised(r.err, box),
            "Number of type fixes: 0\npoamc: <dir>/none/prog_<pid>.rax5: openFile: does not exist (No such file or "
            "directory)\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(box.exists("prog.oam"));
}

TEST(AnalysisInput, PrintedWithTypesUnlessDebugAsksAndCountedFixes) {
  Sandbox box;
  copyProgram(box, "hello.orvo");
  RunResult r = poamc(box, {"-r", "hello.orvo"});
  EXPECT_EQ(r.err, "Number of type fixes: 0\n");
  EXPECT_EQ(r.status, 0);
  std::string golden = r.out;
  static const std::regex base("\\?base_[0-9]+");
  orvotest::expectGolden(std::regex_replace(golden, base, "?base_N"), "analysis/hello.rax5");
  EXPECT_NE(r.out.find("<<Just"), std::string::npos);

  RunResult plain = poamc(box, {"-r", "-D", "hello.orvo"});
  const std::string functions = plain.out.substr(plain.out.find("-- Functions"));
  EXPECT_EQ(functions.substr(0, functions.find("-- Boxes")).find("<<Just"), std::string::npos) << plain.out;
  EXPECT_EQ(plain.status, 0);
}

TEST(AnalysisInput, DumpsOfTheVerbosePath) {
  Sandbox box;
  copyProgram(box, "hello.orvo");
  const std::vector<std::string> verbose = {"##'' scanit-constructed local substitution: ",
                                            "#### te after adding constants, local subst etc ",
                                            "## CompileMain sees these builtin functions: ", "-- done; "};
  const std::vector<std::string> dumps = {"-- AST after letnf (version", "-- AST after init_trafos (version",
                                          "-- AST after boxifyModule (version",
                                          "-- lifted fcts (liftFctsAfterBoxifyIterated) ",
                                          "-- AST after trafos (version", "-- User TEnv (tenv_final) is:"};
  for (bool all : {false, true}) {
    RunResult r = poamc(box, all ? std::vector<std::string>{"-a", "-r", "-v", "hello.orvo"}
                                 : std::vector<std::string>{"-r", "-v", "hello.orvo"});
    EXPECT_EQ(r.status, 0) << r.err;
    size_t at = 0;
    for (const std::string& line : verbose) {
      size_t next = r.out.find(line, at);
      EXPECT_NE(next, std::string::npos) << line;
      if (next != std::string::npos) at = next;
    }
    for (const std::string& line : dumps) EXPECT_EQ(r.out.find(line) != std::string::npos, all) << line;
  }
}

// Lists that no written type names get their generated data types.
TEST(AnalysisInput, ListsBuiltOnlyInExpressionsHaveTheirDataTypes) {
  const std::string ints = "data ?list1int = ?C1int int  ?list1int \n" + std::string(38, ' ') + "| ?N1int\n";
  const std::string lists = "data ?list1list1int = ?C1list1int ?list1int  ?list1list1int \n" + std::string(59, ' ') +
                            "| ?N1list1int\n";
  for (const auto& [file, types] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"analysis/list_literal.orvo", {ints}}, {"analysis/nested_lists.orvo", {lists, ints}}}) {
    Sandbox box;
    RunResult r = poamc(box, {"-r", copyProgram(box, file)});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& t : types) EXPECT_NE(r.out.find(t), std::string::npos) << file << "\n" << t << r.out;
  }
}

// A let whose body is the function's parameter gives the parameter's value
// in the bundle the box takes, and asks for no lifting of the parameter.
TEST(AnalysisInput, ALetOfAParameterIsBoxedAsAnyBody) {
  Sandbox box;
  RunResult r = poamc(box, {"-r", "-D", copyProgram(box, "analysis_shapes/let_of_parameter.orvo")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string program(orvotest::printedProgram(r.out));
  const size_t lifted = program.find("{{-## FUND (lifted) keep_LIFTED ");
  ASSERT_NE(lifted, std::string::npos) << program;
  const std::string block = program.substr(lifted, program.find("esac", lifted) - lifted);
  EXPECT_NE(block.find("in ?B1int ?w_"), std::string::npos) << block;
  EXPECT_EQ(r.err.find("lifted: [(\"n\","), std::string::npos) << r.err;
}

struct Program {
  std::string file;                  // in examples/, or a path below tests/e2e/fixtures
  std::vector<std::string> options;  // the compiler's, before -r or -R
  // Where the path stops today, the message (without "poamc: "): with -r
  // and -R, and with --tuka.
  std::string stop = "", tukaStop = "";
};

std::ostream& operator<<(std::ostream& os, const Program& p) { return os << p.file; }

std::string programName(const testing::TestParamInfo<Program>& info) {
  std::string n = std::filesystem::path(info.param.file).stem();
  n.erase(std::remove(n.begin(), n.end(), '_'), n.end());
  return n;
}

class AnalysedPrograms : public testing::TestWithParam<Program> {};

// -R prints "OK"; neither -r nor -R changes the code or the stub file; two
// runs print the same text; the experimental switch prints one block.
TEST_P(AnalysedPrograms, AnalyseCleanlyAndLeaveTheCodeAlone) {
  const Program& p = GetParam();
  Sandbox box;
  const std::string name = copyProgram(box, p.file);
  const std::string stem = std::filesystem::path(name).stem();
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = p.options;
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(name);
    return poamc(box, args);
  };
  RunResult plain = run({});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string oam = box.read(stem + ".oam"), stubs = box.read("orvostubs.c");
  std::vector<std::string> analysed;
  const std::string below = p.file.find('/') == std::string::npos ? "examples/" : "tests/e2e/fixtures/";
  const std::string opts = "--rax5-opts=allow=" + orvotest::allowedNamesOf(below + p.file);
  for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
           {"-r"}, {"-R", opts}, {"-R", opts}, {"--tuka", "-R", opts}}) {
    RunResult r = run(extra);
    const std::string& stop = extra[0] == "--tuka" ? p.tukaStop : p.stop;
    if (!stop.empty()) {
      EXPECT_EQ(r.status, 1) << extra[0];
      const std::string last = "poamc: " + stop + "\n";
      EXPECT_EQ(r.err.substr(r.err.size() > last.size() ? r.err.size() - last.size() : 0), last) << extra[0];
      continue;
    }
    EXPECT_EQ(r.status, 0) << extra[0] << r.err;
    EXPECT_TRUE(orvotest::noPanic(r.out + r.err)) << extra[0] << r.out << r.err;
    if (extra[0] != "-r") {
      EXPECT_TRUE(std::regex_search(r.out, okLine)) << extra[0] << r.out;
    }
    // --tuka's options change the code too.
    if (extra[0] != "--tuka") {
      EXPECT_EQ(box.read(stem + ".oam"), oam) << extra[0];
      EXPECT_EQ(box.read("orvostubs.c"), stubs) << extra[0];
    }
    if (extra[0] == "-R") analysed.push_back(normalised(r.out, box));
  }
  if (!p.stop.empty()) return;
  EXPECT_EQ(analysed.at(0), analysed.at(1));
  RunResult experimental = run({"-X", "-r"});
  EXPECT_NE(experimental.out.find(" function declarations, split into 1 letrec blocks\n"), std::string::npos);
}

// Data-type reduction stops on the primitive whose operand type the checker
// left open under the hacks switch of --tuka.
std::string openOperand(const std::string& var, const std::string& op) {
  return "monomorphise: illegal type annotation '" + var + "' for first argument to a primitive in '(?z_" + op +
         " ) ' (expected type float or int)";
}
INSTANTIATE_TEST_SUITE_P(
    Fixtures, AnalysedPrograms,
    testing::Values(Program{"analysis/pairs.orvo", {}}, Program{"analysis/lists.orvo", {}},
                    Program{"analysis/vectors.orvo", {}, "", openOperand("t6", "4  + ?z_3")},
                    Program{"analysis/constants.orvo", {}, "", openOperand("t21", "10  - ?z_9")},
                    Program{"analysis/lifted_names.orvo", {}}, Program{"analysis/unions.orvo", {"--nc"}},
                    Program{"analysis/list_literal.orvo", {}},
                    Program{"analysis/unsigned_list.orvo", {}},
                    Program{"analysis/nested_lists.orvo", {}},
                    Program{"values/vector_indices.orvo", {}, "", openOperand("t10", "16  + ?z_15")}),
    programName);

// Every example, fixture 1 among them.
INSTANTIATE_TEST_SUITE_P(
    Examples, AnalysedPrograms,
    testing::Values(Program{"closures.orvo", {}, "", openOperand("t15", "7  + ?z_6")},
                    Program{"counter.orvo", {}},
                    Program{"data.orvo", {}, "", openOperand("t94", "14  * ?z_13")},
                    Program{"expressions.orvo", {}}, Program{"ffi.orvo", {}},
                    Program{"hello.orvo", {}}, Program{"merge.orvo", {}}, Program{"pipeline.orvo", {}},
                    Program{"timeout.orvo", {}},
                    Program{"typed.orvo", {}}),
    programName);

}  // namespace

namespace {

// The processor time of poamc -R (the analysis program's included) over a
// pipeline of n stages, each a union, two functions and a box, which goes
// through the whole path and the analysis.
double analysedSeconds(int64_t n) {
  Sandbox box;
  RunResult source = box.run(std::string(ORVO_BUILD) + "/bench/program_source", {std::to_string(n)});
  EXPECT_EQ(source.status, 0);
  box.write("p.orvo", source.out);
  const double before = orvotest::childSeconds();
  RunResult r = poamc(box, {"-R", "p.orvo"});
  const double seconds = orvotest::childSeconds() - before;
  EXPECT_EQ(r.status, 0) << n << r.err;
  EXPECT_TRUE(std::regex_search(r.out, okLine)) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  return seconds;
}

// A thousand stages take about four times what 250 take, on any load.
TEST(AnalysisScale, AThousandStagesAnalysed) { EXPECT_TRUE(orvotest::linearFromAQuarter(analysedSeconds, 1000)); }

// Well-typed programs of the generator typed_source (unions, lists, tuples,
// vectors, case, if and let, boxes of one to three outputs), of a fixed
// seed: -r prints each whole, and the stand-in finds every applied name of
// the -R input defined.
TEST(AnalysisGenerated, ProgramsAnalysedWhole) {
  const int programs = 8;
  Sandbox box;
  const std::string generator = std::string(ORVO_BUILD) + "/bench/typed_source";
  ASSERT_EQ(box.run(generator, {"62", std::to_string(programs), box.dir()}).status, 0);
  for (int i = 1; i <= programs; ++i) {
    const std::string file = "typed_" + std::to_string(i) + ".orvo";
    RunResult printed = poamc(box, {"-r", file});
    EXPECT_EQ(printed.status, 0) << file << "\n" << box.read(file) << printed.err;
    EXPECT_TRUE(noPanic(printed.out + printed.err)) << file << printed.out << printed.err;
    EXPECT_EQ(orvotest::wholeProgramFaults(printed.out), std::vector<std::string>{}) << file;
    RunResult analysed = poamc(box, {"-R", file});
    EXPECT_EQ(analysed.status, 0) << file << analysed.err;
    EXPECT_TRUE(std::regex_search(analysed.out, okLine)) << file << "\n" << box.read(file) << analysed.out;
    EXPECT_TRUE(noPanic(analysed.out + analysed.err)) << file << analysed.out << analysed.err;
  }
}

// The printed text of a conditional 2,000 deep is 36 MB (its indentation
// grows with the depth): it is written as it is rendered, and its checksum
// summed the same way, so the run takes little more memory than the same
// compilation without -r (once 560 MB more under the sanitizers).
TEST(AnalysisScale, ADeepTextIsNeverHeld) {
  Sandbox box;
  auto peakMiB = [&](std::vector<std::string> options) {
    std::vector<std::string> args = {"--time", orvotest::poamc(), "if", "2000"};
    args.insert(args.end(), options.begin(), options.end());
    RunResult r = box.run(std::string(ORVO_BUILD) + "/bench/deep_source", args);
    std::smatch m;
    EXPECT_TRUE(std::regex_search(r.out, m, std::regex(" ([0-9.]+) MB  status 0\n"))) << r.out;
    return m.empty() ? 0.0 : std::stod(m[1].str());
  };
  const double plain = peakMiB({}), printed = peakMiB({"-r"});
  EXPECT_LT(printed, plain + 300) << plain;
}

}  // namespace

}  // namespace analysis_path_test
