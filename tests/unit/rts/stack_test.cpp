/*
 * Drives the runtime's stack checks and its fair rule ordering directly on global machine state.
 * Each stack test first sets sp, the soft limit and the hard limit, then pushes or asks for room,
 * and reads back the limits, the recorded exception and box[0].spMax. The state is shared, so a
 * test resets the machine before each new scenario.
 */
#include "machine.h"

namespace stack_test {

using namespace rtstest;

namespace {

// Puts sp right on the soft limit, so the very next push has to deal with it while 11 cells remain
// below the hard limit.
void stackAt9SoftLimit9HardLimit20() {
  resetMachine(false);
  sp = 9;
  spSoftLimit = 9;
  spLimit = 20;
}

TEST(StackPush, SoftLimitIsLiftedOnceThenTheHardLimitRaises) {
  stackAt9SoftLimit9HardLimit20();
  SP got = 0;
  EXPECT_FALSE(raises([&] { got = inc_sp(); }));
  EXPECT_EQ(got, 9u);
  EXPECT_EQ(spSoftLimit, 20u);
  // After the first push sp is 10, so ten more cells end exactly at 20, which is still allowed;
  // one further push would need 21 and raises.
  EXPECT_FALSE(raises([] { inc_spn(10); }));
  EXPECT_EQ(box[0].spMax, 20u);
  EXPECT_TRUE(raises([] { inc_sp(); }));
  EXPECT_EQ(recordedException(), StackOverflow);
}

TEST(StackPush, ActiveStackBoundRaisesItsExceptionBelowTheHardLimit) {
  stackAt9SoftLimit9HardLimit20();
  // With an exception set here, reaching the soft limit raises it instead of lifting the limit,
  // although sp is far below 20.
  currentStackException = BoxWithin;
  EXPECT_TRUE(raises([] { inc_sp(); }));
  EXPECT_EQ(recordedException(), BoxWithin);
}

TEST(StackPush, HardLimitHoldsEvenWhenTheSoftLimitLiesAboveIt) {
  resetMachine(false);
  sp = 19;
  spLimit = 20;
  spSoftLimit = 100;
  EXPECT_TRUE(raises([] { inc_spn(2); }));
  EXPECT_EQ(recordedException(), StackOverflow);
}

// The generated code asks once for the cells a run of plain pushes needs:
// the same exceptions as the pushes, sp left as it is; only the recording
// form keeps the box's deepest stack.
TEST(StackNeed, RaisesWhatThePushesWouldWithoutMovingTheStack) {
  stackAt9SoftLimit9HardLimit20();
  EXPECT_FALSE(raises([] { stackNeed(11); }));
  EXPECT_EQ(sp, 9u);
  EXPECT_EQ(spSoftLimit, 20u);
  EXPECT_EQ(box[0].spMax, 0u);
  EXPECT_FALSE(raises([] { stackNeedRecorded(sp, 11); }));
  EXPECT_EQ(box[0].spMax, 20u);
  // From sp 9, a need of 11 ends at 20 and fits, while 12 would end at 21.
  EXPECT_TRUE(raises([] { stackNeed(12); }));
  EXPECT_EQ(recordedException(), StackOverflow);

  stackAt9SoftLimit9HardLimit20();
  currentStackException = BoxWithin;
  EXPECT_FALSE(raises([] { stackNeed(0); }));
  EXPECT_TRUE(raises([] { stackNeed(1); }));
  EXPECT_EQ(recordedException(), BoxWithin);

  resetMachine(false);
  sp = 19;
  spLimit = 20;
  spSoftLimit = 100;
  EXPECT_FALSE(raises([] { stackNeed(1); }));
  EXPECT_TRUE(raises([] { stackNeed(2); }));
  EXPECT_EQ(recordedException(), StackOverflow);
}

TEST(FairOrder, RulePushMovesTheMatchedRuleLast) {
  struct Case {
    std::vector<uint16> order;
    uint16 pos, last;
    std::vector<uint16> want;
  } cases[] = {
      {{2, 0, 1}, 0, 2, {0, 1, 2}},
      {{0, 1, 2}, 1, 2, {0, 2, 1}},
      {{0, 1, 2}, 2, 2, {0, 1, 2}},
      {{3, 1, 0, 2}, 1, 3, {3, 0, 2, 1}},
  };
  for (auto &c : cases) {
    // fairPos is the index in the order, not the rule number: with {3, 1, 0, 2} and position 1,
    // rule 1 goes to index 3 and rules 0 and 2 move down one place.
    fairPos = c.pos;
    rulePush(c.order.data(), c.last);
    EXPECT_EQ(c.order, c.want) << "fairPos " << c.pos;
  }
  std::vector<uint16> order(4, 9);
  ruleInit(order.data(), 4);
  EXPECT_EQ(order, (std::vector<uint16>{0, 1, 2, 3}));
}

}  // namespace

}  // namespace stack_test
