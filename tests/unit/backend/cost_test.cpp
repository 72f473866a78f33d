/*
 * Checks the wrapping integer arithmetic of Cost records, their text form, and the tables of
 * builtin names and costs. Expected values are whole records, built with costOf for one number
 * throughout, costWith for a single field, or depthMax for the two stack fields. The name and cost
 * tables run in parallel, so a position means the same builtin in both.
 */
#include "backend/cost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "backend/builtin_costs.h"
#include "backend/int_arith.h"

namespace cost_test {

using namespace orvo;

namespace {

Cost depthMax(int64_t depth, int64_t max) {
  Cost c;
  c.stackdepth = depth;
  c.stackmax = max;
  return c;
}

}  // namespace

TEST(Cost, Arithmetic) {
  EXPECT_EQ(costOf(2) + costOf(3), costOf(5));
  EXPECT_EQ(costOf(2) * costOf(3), costOf(6));
  // The depths add, 2 + 1 = 3, while stackmax is the largest of 7, 2 and the new depth 3. seqAdd
  // agrees on the depth but reaches a stackmax of 9.
  Cost a = depthMax(2, 7), b = depthMax(1, 2);
  EXPECT_EQ(a + b, depthMax(3, 7));
  EXPECT_EQ(seqAdd(a, b), depthMax(3, 9));
  // The sum's stackmax is the summed depth when that is the largest.
  EXPECT_EQ(depthMax(4, 1) + depthMax(4, 2), depthMax(8, 8));
  EXPECT_EQ(maxCost(depthMax(3, 1), depthMax(1, 2)), depthMax(3, 3));
  EXPECT_EQ(costSignum(costOf(0)), costOf(0));
  // One nonzero field is enough to make the whole signum 1.
  EXPECT_EQ(costSignum(costWith(&Cost::raises, 1)), costOf(1));
  EXPECT_EQ(costAbs(costOf(-4)), costOf(-4));
  EXPECT_EQ(scaleNoStack(costWith(&Cost::heap, 1), costOf(7)), costWith(&Cost::heap, 7));
  EXPECT_EQ(withDepth1(costOf(5)).stackdepth, 1);
  EXPECT_EQ(sumCosts({}), costOf(0));
  EXPECT_EQ(sumCosts({costOf(1), costOf(2), costWith(&Cost::heap, 4)}).heap, 7);
}

// Overflow wraps in two's complement, where plain int64_t arithmetic would be undefined. The
// minimum divided by -1 has no representable result, so it comes back unchanged.
TEST(Cost, Wraps) {
  int64_t big = std::numeric_limits<int64_t>::max();
  EXPECT_EQ((costOf(big) + costOf(1)).heap, std::numeric_limits<int64_t>::min());
  EXPECT_EQ((costOf(big) * costOf(2)).heap, -2);
  EXPECT_EQ(toWords(big).heap, std::numeric_limits<int64_t>::min() / 4);
  EXPECT_EQ(floorDiv(std::numeric_limits<int64_t>::min(), -1), std::numeric_limits<int64_t>::min());
}

TEST(Cost, Seqcost) {
  EXPECT_EQ(seqcost({}), costOf(0));
  Cost one = depthMax(1, 1);
  one.heap = 3;
  EXPECT_EQ(seqcost({one}), one);
  // Each element is shifted by the values pushed before it.
  Cost c = seqcost({one, one, depthMax(1, 4)});
  EXPECT_EQ(c.stackdepth, 0);
  // Two values are already pushed when the third element runs, so its peak is 2 + 4 = 6; the
  // earlier peaks are 1 and 2.
  EXPECT_EQ(c.stackmax, 6);
  EXPECT_EQ(c.heap, 6);
}

// Rounds up to words of four bytes, below zero too, as floor((bytes + 3) / 4): 5 gives 8 / 4 = 2,
// -7 gives -4 / 4 = -1, and -8 gives floor(-5 / 4) = -2.
TEST(Cost, ToWords) {
  struct Case {
    int64_t bytes, words;
  } cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {-3, 0}, {-4, -1}, {-7, -1}, {-8, -2}};
  for (const auto& c : cases) EXPECT_EQ(toWords(c.bytes), costOf(c.words)) << c.bytes;
}

TEST(Cost, Display) {
  Cost c = costWith(&Cost::heap, 2);
  c.stackmax = 1;
  EXPECT_EQ(showCost(c), "{stackmax = 1; heap = 2}");
  EXPECT_EQ(showCost(costOf(-3)), "{stackmax = -3; heap = -3}");
  EXPECT_EQ(showCosts({}), "[]");
  EXPECT_EQ(showCosts({costOf(0), costOf(1)}), "[{stackmax = 0; heap = 0},{stackmax = 1; heap = 1}]");
}

TEST(BuiltinCosts, Names) {
  const auto& names = builtincosts();
  // Must stop the test on a mismatch, because positions up to 112 are indexed below. "exp" sits at
  // both 35 and 111, so a name does not fix a position.
  ASSERT_EQ(names.size(), 113u);
  struct Case {
    size_t pos;
    const char* name;
  } cases[] = {{0, "=="},    {9, "/"},     {19, "||"},   {29, "unsafeAssignment"}, {35, "exp"}, {45, "^&"},
               {46, "^|"},   {47, "^"},    {48, "~"},    {58, "bitxor"},           {59, "<.c"}, {63, "<.s"},
               {64, ">.c"},  {88, ">=.s"}, {89, "==.e"}, {90, "!=.e"},             {91, "+.n"}, {94, "*.n"},
               {102, "/.f"}, {103, "div.n"}, {106, "mod.i"}, {107, "++.s"},        {108, "**"}, {111, "exp"},
               {112, "write"}};
  for (const auto& c : cases) EXPECT_EQ(names[c.pos], c.name) << c.pos;
  EXPECT_TRUE(isBuiltinName("exp"));
  EXPECT_TRUE(isBuiltinName("~"));
  EXPECT_FALSE(isBuiltinName("f"));
  EXPECT_FALSE(isBuiltinName("+.s"));
}

TEST(BuiltinCosts, VerifyCosts) {
  const auto& table = verifycostconst();
  ASSERT_EQ(table.size(), 113u);
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].first, builtincosts()[i]);
    EXPECT_EQ(table[i].second, costWith(&Cost::heap, 2));
  }
}

}  // namespace cost_test
