// Values of a million nodes, deep to the left or to the right: compared,
// printed, copied and assigned in loops, never by C recursion; a foreign
// call's large vector is built in the heap.
#include <cstring>
#include <string>
#include <vector>

#include "ccall.h"
#include "devices.h"
#include "machine.h"

namespace deep_values_test {

using namespace rtstest;

extern "C" void copyBoxed(HEAP **at, HEAP *dest, HEAP *src);

namespace {

constexpr uint32 kNodes = 1000000;

// Boxed nodes of a chain, laid out in cells of their own: each level is a
// pair (vector of two) of the level below and an integer; the last level
// holds the empty vector. Left-deep puts the level below first.
struct Chain {
  std::vector<HEAP> cells;
  HEAP *root = nullptr;

  Chain(uint32 levels, bool leftDeep, int32 bottom = 0) : cells(6 * (size_t)levels + 2) {
    HEAP *at = cells.data();
    HEAP *below = at;
    at[0].tag = TVECTOR;
    at[1].lv = 0;
    at += 2;
    for (uint32 i = 0; i < levels; i++) {
      HEAP *number = at, *node = at + 2;
      number[0].tag = TINT;
      number[1].lv = i == 0 ? bottom : (int32)i;
      node[0].tag = TVECTOR;
      node[1].lv = 2;
      node[leftDeep ? 2 : 3].hp = below;
      node[leftDeep ? 3 : 2].hp = number;
      below = node;
      at += 6;
    }
    root = below;
  }
};

// The printed form of a left-deep chain: <<<<...<<<<>>, 0>>, 1>> ... >>.
std::string leftDeepText(uint32 levels) {
  std::string text(2 * (size_t)levels, '<');
  text += "<<>>";
  for (uint32 i = 0; i < levels; i++) text += ", " + std::to_string(i) + ">>";
  return text;
}

TEST(DeepValues, BoxedComparisonWalksAMillionLevels) {
  resetMachine(false);
  for (bool leftDeep : {true, false}) {
    SCOPED_TRACE(leftDeep ? "left-deep" : "right-deep");
    Chain a(kNodes, leftDeep), same(kNodes, leftDeep), larger(kNodes, leftDeep, 1);
    EXPECT_TRUE(cmpPrim(a.root, same.root, TRUE, FALSE));
    EXPECT_FALSE(cmpPrim(a.root, same.root, FALSE, TRUE));
    // They differ only at the bottom level.
    EXPECT_FALSE(cmpPrim(a.root, larger.root, TRUE, FALSE));
    EXPECT_TRUE(cmpPrim(a.root, larger.root, FALSE, TRUE));
    EXPECT_FALSE(cmpPrim(larger.root, a.root, TRUE, TRUE));
  }
}

TEST(DeepValues, BoxedPrintingWalksAMillionLevels) {
  resetMachine(false);
  Chain a(kNodes, true);
  EXPECT_TRUE(printed("", (HEAP){.hp = a.root}) == leftDeepText(kNodes));
}

TEST(DeepValues, BoxedCopyTakesNoMoreThanTheRegion) {
  resetMachine(false);
  for (bool leftDeep : {true, false}) {
    Chain a(kNodes, leftDeep);
    std::vector<HEAP> region(a.cells.size());
    HEAP *at = region.data(), copy;
    copyLimit = region.data() + region.size();
    copyBoxed(&at, &copy, a.root);
    EXPECT_EQ(at, copyLimit);
    EXPECT_EQ(copy.hp, region.data());
    EXPECT_TRUE(cmpPrim(a.root, copy.hp, TRUE, FALSE));
    // One cell short.
    at = region.data();
    copyLimit = region.data() + region.size() - 1;
    EXPECT_TRUE(raises([&] { copyBoxed(&at, &copy, a.root); }));
    EXPECT_EQ(recordedException(), WireOverflow);
    resetMachine(false);
  }
}

TEST(DeepValues, AssignmentWalksAMillionLevels) {
  resetMachine(false);
  // Both chains lie outside the heap: every level is assigned in turn.
  Chain dest(kNodes, true, 5), source(kNodes, true, 7);
  unsafeAssignment(dest.root, source.root);
  EXPECT_TRUE(cmpPrim(dest.root, source.root, TRUE, FALSE));
  Chain shorter(kNodes - 1, true);
  EXPECT_TRUE(raises([&] { unsafeAssignment(dest.root, shorter.root); }));
  EXPECT_EQ(recordedException(), InternalError);
}

TEST_P(Machine, AForeignCallsLargeVectorIsBuiltInTheHeap) {
  const uint32 n = 3000000;
  std::vector<HEAP> big(4 * (size_t)n);
  hp = big.data();
  hpLimit = hpSoftLimit = big.data() + big.size();
  std::vector<int32_t> values(n);
  for (uint32 i = 0; i < n; i++) values[i] = (int32_t)i;
  HEAP v = ccallUnpack("v3000000i4", values.data());
  for (uint32 i : {0u, 1u, n - 1}) EXPECT_EQ(ccallInt(unboxedMode ? v.hp[1 + i] : v.hp[2 + i]), (int32)i);
  resetMachine(GetParam());
}

}  // namespace

}  // namespace deep_values_test
