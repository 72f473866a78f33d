// The process-wide variables are as at program start in every test: the
// first test below changes each, the second, run after it in one program,
// finds them fresh.
#include <gtest/gtest.h>

#include "printer/global_flag.h"
#include "syntax/state.h"

namespace fresh_process_state_test {

namespace {

TEST(FreshProcessState, ATestChangesEveryVariable) {
  orvo::setDebugSwitch();
  orvo::setHacksSwitch();
  orvo::setExperimentalSwitch();
  orvo::setVecdefHackSwitch();
  TrafosAux::setGlobalFlag();
  orvo::setLiftedFcts({"f"});
  orvo::mkGenName("x");
  EXPECT_TRUE(orvo::hacksSwitch(true) && orvo::withLiftedFcts("f") && TrafosAux::globalFlagRef());
}

TEST(FreshProcessState, TheNextFindsThemAsAtStart) {
  EXPECT_FALSE(orvo::hacksSwitch(true) || orvo::experimentalSwitch(true) || orvo::vecdefHackSwitch(true));
  EXPECT_FALSE(orvo::detail::debugOn() || TrafosAux::globalFlagRef());
  EXPECT_FALSE(orvo::withLiftedFcts("f"));
  EXPECT_EQ(orvo::mkGenName("x"), "?x_1");
}

}  // namespace

}  // namespace fresh_process_state_test
