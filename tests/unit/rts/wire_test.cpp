#include <cstring>

#include "machine.h"

namespace wire_test {

using namespace rtstest;

namespace {

// A write as the generated code makes it; the copy takes the region.
void writeValue(wire_t *w, HEAP *value, uint32 cells) {
  copyPending(w, value, cells);
  wireSetPending(w);
}

TEST(Wires, ValuesMoveFromPendingToAvailable) {
  resetMachine(false);
  wire_t *w = wire;
  wireInit(w);
  EXPECT_EQ(wireRead(w).hp, nullptr);
  writeValue(w, mkInt(1), 8);
  EXPECT_EQ(wireRead(w).hp, nullptr);  // not committed yet
  wireOutput(w);
  EXPECT_EQ(show(wireRead(w).hp), "1");
  EXPECT_FALSE(w->pendingFlag);
  wireConsume(w);
  EXPECT_EQ(wireRead(w).hp, nullptr);

  writeValue(w, mkInt(2), 8);
  wireRevokePending(w);
  EXPECT_FALSE(w->pendingFlag);
}

TEST(Wires, AWireTakesTwoRegionsAndReusesThem) {
  resetMachine(false);
  wire_t *w = wire;
  wireInit(w);
  HEAP *top = hpLimit;
  for (int32 i = 0; i < 5; i++) {
    hp = heap;
    writeValue(w, mkInt(i), 8);
    wireOutput(w);
    EXPECT_EQ(show(wireRead(w).hp), std::to_string(i));
    wireConsume(w);
  }
  EXPECT_EQ(top - hpLimit, 16);
  EXPECT_NE(w->available.region, w->pending.region);
}

TEST(Wires, CopiesAreDeepAndIncludeClosures) {
  resetMachine(false);
  wire_t *w = wire;
  wireInit(w);
  HEAP *fun = mkFun(3, 2, 1);
  setHeap((HEAP){.hp = mkStr("hello", 5)});
  HEAP *chain = mkChain(fun, 1, 1);
  setHeap((HEAP){.hp = mkInt(4)});
  HEAP *value = pair(pair(mkInt(1), mkStr("xy", 2)), chain);
  writeValue(w, value, 40);
  std::memset(heap, 0, sizeof(HEAP) * 100);  // the box heap is gone
  HEAP *copy = w->pending.value.hp;
  ASSERT_GE(copy, hpLimit);
  EXPECT_EQ(show(copy[2].hp), "(1, \"xy\")");
  HEAP *c = copy[3].hp;
  EXPECT_EQ(c[0].tag, TCHAIN);
  EXPECT_EQ(show(c[4].hp), "4");
  EXPECT_EQ(c[1].hp[1].pc, 3u);
  EXPECT_EQ(show(c[1].hp[4].hp), "\"hello\"");
  EXPECT_EQ(w->hpMax, 4u + 4 + 2 + 3 + 5 + 5 + 3 + 2);
}

TEST(Wires, CopyPastTheRegionRaisesWireOverflow) {
  resetMachine(false);
  wire_t *w = wire;
  wireInit(w);
  HEAP *value = pair(mkInt(1), mkInt(2));
  EXPECT_FALSE(raises([&] { writeValue(w, value, 8); }));
  resetMachine(false);
  wireInit(w);
  value = pair(mkInt(1), mkInt(2));
  EXPECT_TRUE(raises([&] { writeValue(w, value, 7); }));
  EXPECT_EQ(recordedException(), WireOverflow);
}

// Regions come off the top of the heap: one reaching down into the nodes
// in use is a heap overflow, raised before the copy overwrites them.
TEST(Wires, RegionReachingIntoTheHeapInUseRaisesHeapOverflow) {
  resetMachine(false);
  wire_t *w = wire;
  wireInit(w);
  heapAlloc(16);
  HEAP *value = pair(mkInt(1), mkInt(2));
  hpLimit = hp - 2;
  EXPECT_TRUE(raises([&] { writeValue(w, value, 8); }));
  EXPECT_EQ(recordedException(), HeapOverflow);
  // Nor may a region reach below the heap's start.
  resetMachine(false);
  wireInit(w);
  value = mkInt(1);
  hpLimit = heap + 6;  // room for the exception, not for the region
  EXPECT_TRUE(raises([&] { writeValue(w, value, 8); }));
  EXPECT_EQ(recordedException(), HeapOverflow);
  EXPECT_EQ(hpLimit, heap + 6);
}

// A boxed scalar goes into the two regions the wire keeps, like any value:
// its first copy takes a region of the wire's size, later copies reuse
// them, and a region in the heap in use is still a heap overflow.
TEST(Wires, ScalarsMoveThroughTheWiresTwoRegions) {
  resetMachine(false);
  wire_t *w = wire;
  wireInit(w);
  HEAP *top = hpLimit;
  HEAP *values[] = {mkInt(-3), mkFloat(2.5f), mkChar('x'), mkBool(1), mkInt(7)};
  for (HEAP *v : values) {
    std::string want = show(v);
    copyScalar(w, v, 50);
    wireSetPending(w);
    v[1].lv ^= 1;  // the box heap is reused: the wire keeps its own copy
    wireOutput(w);
    HEAP *got = wireRead(w).hp;
    ASSERT_GE(got, hpLimit);
    EXPECT_EQ(show(got), want);
    wireConsume(w);
  }
  EXPECT_EQ(top - hpLimit, 100);
  EXPECT_EQ(w->hpMax, 2u);

  resetMachine(false);
  wireInit(w);
  heapAlloc(16);
  HEAP *value = mkInt(1);
  hpLimit = hp - 1;
  EXPECT_TRUE(raises([&] { copyScalar(w, value, 2); }));
  EXPECT_EQ(recordedException(), HeapOverflow);
}

}  // namespace

}  // namespace wire_test
