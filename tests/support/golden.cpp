/*
 * Each check has two modes, chosen by updatingGoldens at the time of the call: comparing with the
 * fixture tree, or changing that tree and asserting nothing.
 */
#include "golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "run_tool.h"

namespace fs = std::filesystem;

namespace orvotest {

namespace {

const char regenerate[] = "; regenerate the goldens with ORVO_UPDATE_GOLDENS=1 (see DEVELOPERS.md)";

}  // namespace

bool updatingGoldens() {
  const char* v = std::getenv("ORVO_UPDATE_GOLDENS");
  // Only the exact value "1" turns updating on; unset, empty or "0" compares.
  return v && std::string(v) == "1";
}

void expectGolden(const std::string& text, const std::string& golden) {
  fs::path path = fixture(golden);
  if (updatingGoldens()) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  // The assertion returns from this function when the file is missing, before readFile would
  // throw.
  ASSERT_TRUE(fs::exists(path)) << golden << " does not exist" << regenerate;
  EXPECT_EQ(text, readFile(path)) << golden << " differs" << regenerate;
}

void expectNoGolden(const std::string& golden, const std::string& why) {
  fs::path path = fixture(golden);
  if (updatingGoldens()) {
    // Removing a file that is not there is no error, so updating can be repeated.
    fs::remove(path);
    return;
  }
  EXPECT_FALSE(fs::exists(path)) << golden << " exists, but the output is not made: " << why << regenerate;
}

}  // namespace orvotest
