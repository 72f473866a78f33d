/*
 * Checks that a level option is accepted only in its exact spelling, and that levels compare in a
 * fixed order and print under their full names.
 */
#include <gtest/gtest.h>

#include "checks/orvo_level.h"
#include "fatal_text.h"

namespace orvo_level_test {

using namespace orvo;

TEST(OrvoLevel, ParseAcceptsOnlyTheOptionWords) {
  EXPECT_EQ(parseLevel("HW"), OrvoLevel::HWOrvo);
  EXPECT_EQ(parseLevel("FSM"), OrvoLevel::FSMOrvo);
  EXPECT_EQ(parseLevel("HO"), OrvoLevel::HOOrvo);
  EXPECT_EQ(parseLevel("PR"), OrvoLevel::PROrvo);
  EXPECT_EQ(parseLevel("Full"), OrvoLevel::FullOrvo);
  // Wrong case, the displayed name, a blank on either side and the empty string are all refused,
  // and the message repeats the input unchanged.
  for (std::string bad : {"full", "HWOrvo", " HW", "HW ", ""})
    EXPECT_EQ(orvotest::fatalText([&] { parseLevel(bad); }), "unrecognised level: " + bad);
}

TEST(OrvoLevel, OrderAndDisplay) {
  EXPECT_LT(OrvoLevel::HWOrvo, OrvoLevel::FullOrvo);
  EXPECT_LT(OrvoLevel::PROrvo, OrvoLevel::FullOrvo);
  EXPECT_LT(OrvoLevel::HOOrvo, OrvoLevel::PROrvo);
  EXPECT_EQ(std::max(OrvoLevel::FSMOrvo, OrvoLevel::HOOrvo), OrvoLevel::HOOrvo);
  std::string names;
  for (OrvoLevel l : allLevels) names += showLevel(l) + " ";
  EXPECT_EQ(names, "HWOrvo FSMOrvo HOOrvo PROrvo FullOrvo ");
}

}  // namespace orvo_level_test
