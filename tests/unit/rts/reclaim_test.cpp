#include "machine.h"

namespace reclaim_test {

using namespace rtstest;

namespace {

// A call of a function of one argument, as the generated code makes it:
// the argument, the return point, the spare cell, the link, the frame.
void enterFunction() {
  stack[inc_sp()].hp = nullptr;
  stack[inc_sp()].pc = 5;
  inc_sp();
  stack[inc_sp()].sp = slp;
  stack[inc_sp()].sp = fp;
  fp = sp;
  markFrameHeap(fp);
}

TEST(TailCall, KeepsWhatTheArgumentsReachAndGivesBackTheRest) {
  resetMachine(false);
  HEAP *before = mkInt(7);  // made before the call: stays where it is
  enterFunction();
  HEAP *mark = hp;
  for (int32 i = 0; i < 100; i++) mkInt(i);  // the round's garbage
  HEAP *shared = mkInt(42);
  HEAP *fun = mkFun(3, 2, 1);
  setHeap((HEAP){.hp = mkStr("ab", 2)});
  HEAP *chain = mkChain(fun, 1, 1);
  setHeap((HEAP){.hp = shared});
  stack[ARG(0)].hp = pair(pair(shared, shared), pair(before, chain));
  hpLimit = hp + 10;  // the round outgrew the room left
  reclaimTailCall(fp, 1);

  HEAP *v = stack[ARG(0)].hp;
  EXPECT_EQ(v, mark);
  EXPECT_EQ(hp, mark + 4 + 4 + 2 + 4 + 5 + 5 + 3);
  EXPECT_EQ(show(v[2].hp), "(42, 42)");
  EXPECT_EQ(v[2].hp[2].hp, v[2].hp[3].hp);  // still shared
  EXPECT_EQ(v[3].hp[2].hp, before);
  HEAP *c = v[3].hp[3].hp;
  ASSERT_EQ(c[0].tag, TCHAIN);
  EXPECT_EQ(c[4].hp, v[2].hp[2].hp);
  EXPECT_EQ(c[1].hp[1].pc, 3u);
  EXPECT_EQ(show(c[1].hp[4].hp), "\"ab\"");
  EXPECT_EQ(stack[RET_PC()].pc, 5u);  // the return point beside the mark
}

TEST(TailCall, LeavesTheHeapWhileThereIsRoom) {
  resetMachine(false);
  enterFunction();
  for (int32 i = 0; i < 10; i++) mkInt(i);
  stack[ARG(0)].hp = mkInt(1);
  HEAP *top = hp;
  reclaimTailCall(fp, 1);
  EXPECT_EQ(hp, top);
}

// An assignment into a node older than the mark makes it reach the round's
// nodes, which the arguments alone do not show.
TEST(TailCall, KeepsWhatAnAssignmentMadeAnOlderNodeReach) {
  resetMachine(false);
  HEAP *old = pair(mkInt(1), mkInt(2));
  enterFunction();
  for (int32 i = 0; i < 100; i++) mkInt(i);
  unsafeAssignment(old, pair(mkInt(3), mkInt(4)));
  stack[ARG(0)].hp = old;
  HEAP *limit = hpLimit;
  hpLimit = hp + 10;
  reclaimTailCall(fp, 1);
  hpLimit = limit;
  for (int32 i = 0; i < 200; i++) mkInt(-1);  // the next round's nodes
  EXPECT_EQ(show(stack[ARG(0)].hp), "(3, 4)");
}

// Rounds of a loop whose live value deepens and whose garbage grows: each
// reclaim keeps the whole chain, in order and at the mark, however the
// rounds before left the buffer it copies through.
TEST(TailCall, KeepsADeepeningValueOverRoundsOfGrowingGarbage) {
  resetMachine(false);
  enterFunction();
  HEAP *mark = hp;
  HEAP *limit = hpLimit;
  stack[ARG(0)].hp = mkInt(0);
  int32 depth = 0;
  for (int32 round = 1; round <= 12; round++) {
    for (int32 i = 0; i < round * 200; i++) mkInt(i);
    for (int32 i = 0; i < round * 50; i++) stack[ARG(0)].hp = pair(stack[ARG(0)].hp, mkInt(++depth));
    hpLimit = hp + 1;
    reclaimTailCall(fp, 1);
    hpLimit = limit;
    ASSERT_EQ(hp, mark + 2 + 6 * depth) << round;
    HEAP *n = stack[ARG(0)].hp;
    for (int32 d = depth; d > 0; d--, n = n[2].hp) {
      ASSERT_EQ(n[0].tag, TTUP);
      ASSERT_EQ(n[3].hp[1].lv, d);
    }
    EXPECT_EQ(n[1].lv, 0);
  }
}

}  // namespace

}  // namespace reclaim_test
