#include <time.h>
#include <unistd.h>

#include "machine.h"

namespace heap_test {

using namespace rtstest;

namespace {

TEST(NodeLayout, FollowsTheMode) {
  resetMachine(false);
  HEAP *con = mkCon(40, 2);
  setHeap(cell(5));
  setHeap(cell(6));
  EXPECT_EQ(con[0].tag, TCON + 40);
  EXPECT_EQ(con[1].lv, 2);
  EXPECT_EQ(con[3].lv, 6);
  EXPECT_EQ(show(mkStr("abc", 3)), "\"abc\"");
  EXPECT_EQ(show(mkTup(0)), "()");
  HEAP *vec = mkVec(1);
  setHeap((HEAP){.hp = mkInt(7)});
  EXPECT_EQ(show(vec), "<7>");

  resetMachine(true);
  con = mkCon(3, 1);
  setHeap(cell(5));
  EXPECT_EQ(con[0].lv, 3);
  EXPECT_EQ(con[1].lv, 5);
  EXPECT_EQ(mkTup(0), (HEAP *)1);
  HEAP *tup = mkTup(2);
  setHeap(cell(1));
  setHeap(cell(2));
  EXPECT_EQ(tup[0].lv, 1);
  EXPECT_EQ(tup[1].lv, 2);
  vec = mkVec(2);
  EXPECT_EQ(vec[0].lv, 2);
  HEAP *str = mkStr("abcdefghi", 9);
  EXPECT_EQ(str[0].lv, 9);
  EXPECT_EQ(std::string(str[1].str, 8), "abcdefgh");
  EXPECT_EQ(hp - str, 3);
}

TEST(NodeLayout, SetHeapPastTheNewestNodeIsAnInternalError) {
  resetMachine(true);
  mkTup(1);
  setHeap(cell(1));
  EXPECT_TRUE(raises([] { setHeap(cell(2)); }));
  EXPECT_EQ(recordedException(), InternalError - 7);
  resetMachine(true);
  mkTup(0);
  EXPECT_TRUE(raises([] { setHeap(cell(2)); }));
}

TEST(NodeLayout, OrderOfUnionValues) {
  resetMachine(true);
  HEAP tagged = {.hp = mkCon(3, 1)};
  struct Case {
    HEAP v;
    int32 tag, want;
  } cases[] = {{cell(9), 0, 9}, {cell(13), -1, 13}, {tagged, 0, 3}, {tagged, -1, 0}, {tagged, 5, 0}};
  for (auto &c : cases) EXPECT_EQ(ordFor(c.v, c.tag), c.want) << c.tag;
}

TEST(HeapLimits, SoftOverflowIsLiftedOnceThenTheHardLimitRaises) {
  resetMachine(false);
  hpSoftLimit = heap + 4;
  hpLimit = heap + 8;
  EXPECT_FALSE(raises([] {
    mkInt(1);
    mkInt(2);
    mkInt(3);
  }));
  EXPECT_EQ(hpSoftLimit, hpLimit);
  EXPECT_FALSE(raises([] { mkInt(4); }));
  EXPECT_TRUE(raises([] { mkInt(5); }));
  EXPECT_EQ(recordedException(), HeapOverflow);
}

TEST(HeapLimits, HeapBoundRaisesItsExceptionAndPopRestores) {
  resetMachine(false);
  hpSoftLimit = heap + 100;
  pushWithinHeap(8, BoxWithin);  // 8 words: 4 cells
  EXPECT_EQ(hpSoftLimit, heap + 4);
  pushWithinHeap(40, WireWithin);  // the enclosing bound is tighter
  EXPECT_EQ(hpSoftLimit, heap + 4);
  popWithinHeap();
  EXPECT_FALSE(raises([] {
    mkInt(1);
    mkInt(2);
  }));
  EXPECT_TRUE(raises([] { mkInt(3); }));
  EXPECT_EQ(recordedException(), BoxWithin);
  EXPECT_EQ(hpSoftLimit, heap + 100);  // the exception dropped the bound

  resetMachine(false);
  hpSoftLimit = heap + 100;
  pushWithinHeap(8, BoxWithin);
  popWithinHeap();
  EXPECT_EQ(hpSoftLimit, heap + 100);
}

TEST(StackBounds, AmountInWordsAndZeroMeansNone) {
  resetMachine(true);
  sp = 10;
  pushWithinStack(0, BoxWithin);
  EXPECT_EQ(currentStackException, 0);
  EXPECT_EQ(spSoftLimit, kStack);
  pushWithinStack(5, ExpressionWithin);  // 5 words: 3 cells
  EXPECT_EQ(spSoftLimit, 13u);
  EXPECT_EQ(currentStackException, ExpressionWithin);
  EXPECT_FALSE(raises([] { inc_spn(3); }));
  EXPECT_TRUE(raises([] { inc_sp(); }));
  EXPECT_EQ(recordedException(), ExpressionWithin - 7);
  EXPECT_EQ(currentStackException, 0);

  resetMachine(true);
  pushWithinStack(4, BoxWithin);
  pushWithinStack(0, WireWithin);
  popWithinStack();
  EXPECT_EQ(currentStackException, BoxWithin);
  popWithinStack();
  EXPECT_EQ(currentStackException, 0);
  EXPECT_EQ(spSoftLimit, kStack);
}

// Waits until the timer of the bounds has gone off: a loaded machine may
// start its thread some milliseconds late.
double secondsNow() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

void awaitTimer(int ms = 1000) {
  for (int i = 0; i < ms && !withinDue; i++) usleep(1000);
  ASSERT_TRUE(withinDue);
}

// The generated code tests the bounds where it can loop (calls, tail calls,
// closure calls): pushes and allocations leave them to the next test.
TEST(TimeBounds, ExpiredBoundRaisesAtTheTestAfterIt) {
  resetMachine(false);
  pushWithin(0, BoxTimeout);  // no bound
  pushWithin(1000000, WireTimeout);
  pushWithin(1, ExpressionWithin);
  awaitTimer();
  EXPECT_FALSE(raises([] {
    inc_sp();
    mkInt(1);
  }));
  EXPECT_TRUE(raises([] { checkWithin(); }));
  EXPECT_EQ(recordedException(), ExpressionWithin);

  // A bound ended before its deadline leaves the timer's going off alone.
  resetMachine(false);
  pushWithin(1000000, ExpressionWithin);  // a second
  popWithin();
  awaitTimer(3000);
  EXPECT_FALSE(raises([] { checkWithin(); }));
}

// Spins on the clock for ms milliseconds, no test of the bounds among it,
// as a foreign call does.
void busyFor(double ms) {
  for (const double end = secondsNow() + ms / 1e3; secondsNow() < end;) {
  }
}

// A bound whose time went where nothing tests it raises where the bounded
// expression ends, and where a foreign call returns, by the clock and not
// only by the timer's flag.
TEST(TimeBounds, ExpiredBoundRaisesAtItsEndAndAfterAForeignCall) {
  for (bool atEnd : {true, false}) {
    resetMachine(false);
    pushWithin(1000000, BoxTimeout);
    pushWithin(1, ExpressionWithin);
    busyFor(2);
    withinDue = 0;
    EXPECT_TRUE(raises([atEnd] { atEnd ? popWithin() : checkDeadline(); })) << atEnd;
    EXPECT_EQ(recordedException(), ExpressionWithin);
  }
  resetMachine(false);
  pushWithin(60000000, ExpressionWithin);  // a minute
  EXPECT_FALSE(raises([] {
    checkDeadline();
    popWithin();
  }));
}

// Tests the bounds until one fires, for at most ten seconds from start; the
// seconds taken since start.
double checkUntilRaised(bool* raised, double start = secondsNow()) {
  *raised = raises([start] {
    while (secondsNow() - start < 10) checkWithin();
  });
  return secondsNow() - start;
}

TEST(TimeBounds, FireSoonAfterTheDeadlineWhileChecksRunCheaply) {
  resetMachine(true);
  for (uint32 amount : {2000u, 20000u}) {  // microseconds
    // The bound counts from its push: so does the time taken.
    const double pushed = secondsNow();
    pushWithin(amount, ExpressionWithin);
    bool raised = false;
    double took = checkUntilRaised(&raised, pushed);
    EXPECT_TRUE(raised) << amount;
    EXPECT_GE(took, amount / 1e6);
    // Soon after: with room for a loaded machine's scheduling delay, far
    // from the ten seconds a bound that never fires would take.
    EXPECT_LT(took, amount / 1e6 + 2) << amount;
    EXPECT_EQ(recordedException(), ExpressionWithin - 7);
  }
}

TEST(TimeBounds, DistantOrPoppedBoundNeverFires) {
  resetMachine(false);
  pushWithin(1000000000, BoxTimeout);  // a thousand seconds
  EXPECT_FALSE(raises([] {
    for (int i = 0; i < 2000000; i++) checkWithin();
  }));
  popWithin();
  pushWithin(1000, WireTimeout);
  popWithin();
  usleep(2000);
  bool raised = true;
  checkUntilRaised(&raised);
  EXPECT_FALSE(raised);
}

}  // namespace

}  // namespace heap_test
