// The analysis text is a file format another program reads: what poamc -r
// prints, and with -D its trace before the text, of one program per shape
// the path takes (the programs of fixtures/analysis and
// fixtures/analysis_shapes, and the examples) is compared byte for byte
// with its golden file, fixtures/analysis_text/<folder>/<program>.r and
// .rD. A program the path does not take has no golden file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <tuple>

#include "golden.h"
#include "run_tool.h"

namespace analysis_goldens_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;
namespace fs = std::filesystem;

struct Program {
  std::string folder, name;  // the folder below the repository's
  fs::path path;
};

std::ostream& operator<<(std::ostream& os, const Program& p) { return os << p.folder << "/" << p.name; }

std::vector<Program> programs() {
  const fs::path fixtures = ORVO_FIXTURES;
  std::vector<Program> out;
  for (const auto& [folder, dir] : std::vector<std::pair<std::string, fs::path>>{
           {"examples", ORVO_EXAMPLES}, {"analysis", fixtures / "analysis"}, {"analysis_shapes", fixtures / "analysis_shapes"}})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".orvo") out.push_back({folder, e.path().stem().string(), e.path()});
  std::sort(out.begin(), out.end(), [](const Program& a, const Program& b) {
    return std::tie(a.folder, a.name) < std::tie(b.folder, b.name);
  });
  return out;
}

std::string programName(const testing::TestParamInfo<Program>& info) {
  std::string n;
  for (char c : info.param.folder + "_" + info.param.name)
    if (std::isalnum(static_cast<unsigned char>(c))) n += c;
  return n;
}

class AnalysisGoldens : public testing::TestWithParam<Program> {};

TEST_P(AnalysisGoldens, TextAndTraceAsTheirGoldens) {
  const Program& p = GetParam();
  Sandbox box;
  const std::string file = p.name + ".orvo";
  box.write(file, orvotest::readFile(p.path.string()));
  for (const std::string how : {"r", "rD"}) {
    const std::string golden = "analysis_text/" + p.folder + "/" + p.name + "." + how;
    std::vector<std::string> args = {"-r"};
    if (how == "rD") args.push_back("-D");
    args.push_back(file);
    RunResult r = box.run(orvotest::poamc(), args);
    if (r.status != 0)
      orvotest::expectNoGolden(golden, "poamc: " + r.err);
    else
      orvotest::expectGolden(r.out, golden);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, AnalysisGoldens, testing::ValuesIn(programs()), programName);

}  // namespace

}  // namespace analysis_goldens_test
