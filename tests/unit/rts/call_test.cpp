#include "machine.h"

namespace call_test {

using namespace rtstest;

namespace {

HEAP closure(uint32 entry, uint16 needs, std::initializer_list<int32> provided) {
  HEAP c;
  c.hp = mkFun(entry, needs, (uint16)provided.size());
  for (int32 v : provided) setHeap(cell(v));
  return c;
}

// Pushes extras so that the first is on top.
void pushExtras(std::initializer_list<int32> extras) {
  std::vector<int32> v(extras);
  for (auto it = v.rbegin(); it != v.rend(); ++it) stack[inc_sp()] = cell(*it);
}

// What the callee sees after CreateFrame: argument i.
int32 arg(uint32 i) { return stack[sp + 1 - 5 - i].lv; }

// The callee's Return with a result.
void returnWith(HEAP result) {
  SP ret = sp - 3;
  stack[ret] = result;
  sp = ret + 1;
}

// The slide of SlideVar after the call.
void slideAfterCall() {
  STACK tos = stack[sp - 1];
  sp = sp - callSlide() - 1;
  stack[inc_sp()] = tos;
}

// Closures have one layout in both modes.
class ClosureCall : public Machine {};

TEST_P(ClosureCall, TooFewArgumentsMakeAChainOfWhatTheClosureStillMisses) {
  stack[inc_sp()] = closure(7, 3, {100});
  pushExtras({201});
  EXPECT_FALSE(callVar(0, 1, 55));
  ASSERT_EQ(sp, 3u);
  HEAP *chain = stack[2].hp;
  EXPECT_EQ(chain[0].tag, TCHAIN);
  EXPECT_EQ(chain[1].hp, stack[0].hp);
  EXPECT_EQ(chain[2].lv, 2);  // the closure misses two
  EXPECT_EQ(chain[3].lv, 1);  // one of them given now: one more needed
  EXPECT_EQ(chain[4].lv, 201);
  EXPECT_EQ(stack[1].lv, 201);  // the extra stays on the stack
  EXPECT_EQ(callSlide(), 1u);
  EXPECT_EQ(callRest(), 0u);
}

TEST_P(ClosureCall, EnoughArgumentsBuildTheFrameHead) {
  slp = 42;
  stack[inc_sp()] = closure(7, 3, {100});
  pushExtras({201, 202});
  EXPECT_TRUE(callVar(0, 2, 55));
  EXPECT_EQ(pc, 7u);
  EXPECT_EQ(sp, 7u);
  EXPECT_EQ(slp, sp + 1);
  EXPECT_EQ(stack[3].lv, 100);
  EXPECT_EQ(stack[4].pc, 55u);
  EXPECT_EQ(stack[6].sp, 42u);
  EXPECT_EQ(arg(0), 100);
  EXPECT_EQ(arg(1), 201);
  EXPECT_EQ(arg(2), 202);
  returnWith(cell(9));
  EXPECT_EQ(callRest(), 0u);
  EXPECT_EQ(callSlide(), 3u);  // the provided argument and the two extras
  slideAfterCall();
  EXPECT_EQ(sp, 2u);
  EXPECT_EQ(stack[1].lv, 9);
}

TEST_P(ClosureCall, AChainCompletesWithEveryArgumentInOrder) {
  stack[inc_sp()] = closure(7, 5, {100});
  pushExtras({201, 202});
  EXPECT_FALSE(callVar(0, 2, 55));
  slideAfterCall();
  ASSERT_EQ(sp, 2u);
  pushExtras({203});
  EXPECT_FALSE(callVar(1, 1, 56));  // a chain of a chain, one still missing
  slideAfterCall();
  pushExtras({204});
  ASSERT_TRUE(callVar(2, 1, 57));
  EXPECT_EQ(pc, 7u);
  for (uint32 i = 0; i < 5; i++) EXPECT_EQ(arg(i), i ? 200 + (int32)i : 100) << i;
  returnWith(cell(1));
  EXPECT_EQ(callSlide(), 5u);
}

TEST_P(ClosureCall, SurplusArgumentsApplyTheResult) {
  stack[inc_sp()] = closure(8, 2, {});
  pushExtras({301, 302, 303});
  ASSERT_TRUE(callVar(0, 3, 57));
  EXPECT_EQ(arg(0), 301);
  EXPECT_EQ(arg(1), 302);
  EXPECT_EQ(stack[1].lv, 303);  // not the callee's
  HEAP next = closure(9, 1, {});
  returnWith(next);
  ASSERT_EQ(callRest(), 1u);
  ASSERT_EQ(sp, 3u);  // the closure cell, the unused argument, the result
  EXPECT_EQ(stack[1].lv, 303);
  EXPECT_EQ(stack[2].hp, next.hp);
  ASSERT_TRUE(callVar(--sp, 1, 57));
  EXPECT_EQ(pc, 9u);
  EXPECT_EQ(arg(0), 303);
  returnWith(cell(77));
  EXPECT_EQ(callRest(), 0u);
  slideAfterCall();
  EXPECT_EQ(sp, 2u);
  EXPECT_EQ(stack[1].lv, 77);
}

TEST_P(ClosureCall, AClosureOfNoArgumentRunsWithoutExtras) {
  stack[inc_sp()] = closure(4, 0, {});
  EXPECT_TRUE(callVar(0, 0, 3));
  EXPECT_EQ(pc, 4u);
  returnWith(cell(6));
  EXPECT_EQ(callSlide(), 0u);
}

TEST_P(ClosureCall, AnythingButAClosureStopsTheProgram) {
  stack[0].hp = mkInt(3);
  EXPECT_DEATH(callVar(0, 1, 0), "closure->tag == 10 \\|\\| closure->tag == 11");
}

RTS_IN_BOTH_MODES(ClosureCall);

}  // namespace

}  // namespace call_test
