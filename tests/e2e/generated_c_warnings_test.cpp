// The C that the staged orvoc writes of every program it builds, boxed,
// unboxed and in the m32c layout, with the tidied stubs beside it, compiles
// without a warning at the options orvoc gives the C compiler by default:
// orvoc builds it with the installation's compiler (clang where found) and
// -Werror, and gcc, when installed, checks the same files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "buildable_programs.h"
#include "orvoc_chain.h"
#include "run_tool.h"

namespace generated_c_warnings_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;
namespace fs = std::filesystem;

const std::string stage = ORVO_STAGE;

bool gccInstalled() {
  static const bool found = Sandbox().run("sh", {"-c", "command -v gcc"}).status == 0;
  return found;
}

// The layouts a program is refused in, by design, with the reason.
const std::map<std::string, std::string>& refusedLayouts() {
  static const std::map<std::string, std::string> refused = {
      {"tests/e2e/fixtures/programs/closure_wire.orvo unboxed", "a closure on a wire, which unboxed wires do not carry"},
      {"tests/e2e/fixtures/values/unsigned_unions.orvo unboxed", "unions on an output, which unboxed code does not print"},
      {"tests/e2e/fixtures/analysis_shapes/dead_polymorphic.orvo unboxed",
       "an unused function without a signature, whose open type the unboxed translator refuses"},
  };
  return refused;
}

class GeneratedC : public testing::TestWithParam<std::string> {};

TEST_P(GeneratedC, CompilesWithoutAWarning) {
  const fs::path path = orvotest::repository() / GetParam();
  const std::string stem = path.stem();
  Sandbox box;
  box.write(stem + ".orvo", orvotest::readFile(path.string()));
  std::vector<std::string> foreignC;  // the C of its foreign functions, when it has some
  for (const std::string suffix : {"_lib.h", "_lib.c"}) {
    const fs::path part = path.parent_path() / (stem + suffix);
    if (!fs::exists(part)) continue;
    box.write(part.filename(), orvotest::readFile(part.string()));
    if (part.extension() == ".c") foreignC.push_back(part.filename());
  }
  const struct {
    const char* layout;
    std::vector<std::string> options;
    bool unboxed;
  } layouts[] = {{"boxed", {}, false}, {"unboxed", {"-box"}, true}, {"m32c", {"-arch", "m32c"}, false}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.layout);
    if (refusedLayouts().count(GetParam() + " " + l.layout)) continue;
    std::vector<std::string> args = {"-q", "-cflags", "-Werror"};
    args.insert(args.end(), l.options.begin(), l.options.end());
    args.push_back(stem + ".orvo");
    args.insert(args.end(), foreignC.begin(), foreignC.end());
    RunResult built = box.run(orvotest::stagedOrvoc(), args);
    ASSERT_EQ(built.status, 0) << built.out.substr(0, 4000) << built.err.substr(0, 4000);
    if (!gccInstalled()) continue;
    std::vector<std::string> checked = {"-std=gnu99", "-fsyntax-only", "-Werror", "-I" + stage + "/include/orvoc",
                                        stem + ".c"};
    if (box.exists("orvostubs.c")) checked.push_back("orvostubs.c");
    if (l.unboxed) checked.push_back("-DUNBOXED");
    RunResult r = box.run("gcc", checked);
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 4000);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, GeneratedC, testing::ValuesIn(orvotest::programsThatBuild()),
                         orvotest::programTestName);

}  // namespace

}  // namespace generated_c_warnings_test
