/*
 * Pins the length of the builtin list and the positions of twelve names in it, so that shifting
 * one of them fails.
 */
#include "backend/builtin_costs.h"

#include <gtest/gtest.h>

namespace {

TEST(BuiltinCosts, FixedPositions) {
  const std::vector<std::string>& b = AbsSyn::builtincosts();
  // Asserted because the indices below reach 112, the last of 113 entries.
  ASSERT_EQ(b.size(), 113u);
  struct Case {
    size_t at;
    std::string name;
  } cases[] = {
      {0, "=="},    {29, "unsafeAssignment"}, {58, "bitxor"}, {59, "<.c"},  {88, ">=.s"},  {89, "==.e"}, {91, "+.n"},
      {102, "/.f"}, {106, "mod.i"},           {107, "++.s"},  {111, "exp"}, {112, "write"}};
  for (const Case& c : cases) EXPECT_EQ(b[c.at], c.name) << c.at;
}

}  // namespace
