/*
 * Runs poamcMain within the test process and checks that its options reach the process-wide
 * switches. The test does not reset them, so they remain on for whatever runs later in the same
 * process.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "driver/poamc_main.h"
#include "printer/global_flag.h"
#include "run_tool.h"
#include "syntax/state.h"

namespace switches_test {

using namespace orvo;

TEST(PoamcSwitches, OptionsTurnTheProcessWideSwitchesOn) {
  orvotest::Sandbox box;
  box.write("prog.orvo", "{-# POAMC_OPTS: -D #-}\nx = 1;\nexpression x;\n");
  EXPECT_FALSE(hacksSwitch(true) || experimentalSwitch(true) || vecdefHackSwitch(true) || TrafosAux::globalFlagRef());
  // The compiler writes its output files in the working directory.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(box.dir());
  testing::internal::CaptureStdout();
  poamcMain({"-HX", "--vecdef-hack", "--nT", "prog.orvo"});
  testing::internal::GetCapturedStdout();
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(box.exists("prog.oam"));
  EXPECT_TRUE(hacksSwitch(true) && experimentalSwitch(true) && vecdefHackSwitch(true) && TrafosAux::globalFlagRef());
  bool traced = false;
  debugTrace([&] { return traced = true, std::string(); }, 0);
  EXPECT_TRUE(traced);
}

}  // namespace switches_test
