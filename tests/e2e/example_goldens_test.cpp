// The C programs of the examples: the staged poamc writes each example's OAM,
// the staged oam2c translates it with its test target, unboxed and boxed
// (and counter for m32c too); each text is compared with its golden file
// tests/e2e/fixtures/examples/<example>.<mode>.c, the sandbox's path made
// neutral. An example that poamc or oam2c does not take in a mode has no
// golden file there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "golden.h"
#include "run_tool.h"
#include "writer_target.h"

namespace example_goldens_test {

using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

namespace fs = std::filesystem;

const std::string stage = ORVO_STAGE;

std::vector<std::string> exampleNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(ORVO_EXAMPLES))
    if (e.path().extension() == ".orvo") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// One example in a sandbox of its own, compiled by poamc once.
struct Example : Sandbox {
  explicit Example(const std::string& name) : name(name) {
    orvotest::copyWriterTarget(*this);
    write(name + ".orvo", orvotest::readFile(std::string(ORVO_EXAMPLES) + "/" + name + ".orvo"));
    compiled = run(stage + "/bin/poamc", {"-t", name + ".orvo"});
  }
  // The C of one mode against its golden file.
  void expectTranslation(const std::string& mode, const std::vector<std::string>& options) const {
    SCOPED_TRACE(name + " " + mode);
    std::string golden = "examples/" + name + "." + mode + ".c";
    if (compiled.status != 0) return orvotest::expectNoGolden(golden, "poamc: " + compiled.err);
    std::vector<std::string> args = {"-nb", "-q", "-l", "lib", "-o", name + ".c"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(name + ".oam");
    RunResult r = run(stage + "/bin/oam2c", args);
    if (r.status != 0) return orvotest::expectNoGolden(golden, "oam2c: " + r.err);
    orvotest::expectGolden(orvotest::comparableC(read(name + ".c"), dir()), golden);
  }
  std::string name;
  RunResult compiled;
};

TEST(ExampleGoldens, BoxedAndUnboxed) {
  for (const std::string& name : exampleNames()) {
    Example e(name);
    e.expectTranslation("unboxed", {});
    e.expectTranslation("boxed", {"-nub"});
  }
}

TEST(ExampleGoldens, M32c) {
  Example e("counter");
  e.expectTranslation("m32c", {"-arch", "m32c", "-compiler", "renesas"});
}

}  // namespace

}  // namespace example_goldens_test
