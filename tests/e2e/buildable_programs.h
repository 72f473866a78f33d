// The programs that orvoc builds: every source of examples/, docs/examples
// and the end-to-end fixtures but those it refuses, named by their path
// below the repository. The tests that take each program whole share it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orvotest {

// The programs orvoc refuses, each with the reason.
const std::map<std::string, std::string>& refusedByOrvoc();

const std::filesystem::path& repository();

// Paths below the repository, sorted.
std::vector<std::string> programsThatBuild();

// A test name of the path: its letters and digits without ".orvo".
std::string programTestName(const testing::TestParamInfo<std::string>& info);

}  // namespace orvotest
