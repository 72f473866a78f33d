#include "machine.h"

namespace exception_test {

using namespace rtstest;

namespace {

TEST_P(Machine, ThrowLeavesOnlyTheExceptionNodeAndThreeZeroCells) {
  sp = 17;
  fp = 12;
  slp = 5;
  mkInt(1);
  EXPECT_TRUE(raises([] { throwException(MatchFail); }));
  EXPECT_EQ(sp, 4u);
  EXPECT_EQ(fp, 0u);
  EXPECT_EQ(slp, 0u);
  for (int i = 1; i < 4; i++) EXPECT_EQ(stack[i].hp, nullptr);
  HEAP *node = stack[0].hp;
  // The heap was reset: the box's values are gone (boxed: after the payload).
  ASSERT_EQ(node, heap + (unboxedMode ? 0 : 2));
  if (unboxedMode) {
    EXPECT_EQ(node[0].lv, MatchFail - 7);
    EXPECT_EQ(node[1].hp, (HEAP *)1);  // the empty tuple
  } else {
    EXPECT_EQ(node[0].tag, TCON + MatchFail);
    EXPECT_EQ(node[1].lv, 1);
    EXPECT_EQ(show(node[2].hp), "()");
  }
  EXPECT_EQ(box[0].hpMax, 2u);
}

// Unboxed programs know exceptions by their place in "#exception": the
// builtin numbers 8-22 are the places 1-15.
TEST_P(Machine, ExceptionNumbersBecomeTagsInUnboxedMode) {
  for (int exc : {(int)StackOverflow, (int)DivisionByZero, (int)EndOfFile, 23, 40}) {
    resetMachine(GetParam());
    EXPECT_TRUE(raises([&] { throwException(exc); }));
    EXPECT_EQ(recordedException(), unboxedMode ? exc - 7 : exc);
  }
}

TEST_P(Machine, SetExceptionTakesTheNumberAsGiven) {
  HEAP payload;
  payload.hp = unboxedMode ? (HEAP *)1 : mkTup(0);
  setException(17, payload);
  EXPECT_EQ(recordedException(), 17);
  EXPECT_EQ(sp, 4u);
}

TEST_P(Machine, SoftOverflowsOnlyLiftTheirLimits) {
  spSoftLimit = 3;
  hpSoftLimit = heap + 3;
  EXPECT_FALSE(raises([] {
    throwException(SoftStackOverflow);
    throwException(SoftHeapOverflow);
  }));
  EXPECT_EQ(spSoftLimit, spLimit);
  EXPECT_EQ(hpSoftLimit, hpLimit);
}

RTS_IN_BOTH_MODES(Machine);

TEST(UnhandledException, WithoutACurrentBoxEndsTheProgram) {
  struct Case {
    bool unboxed;
    int exc;
    const char *message;
  } cases[] = {
      {false, MatchFail, "Unhandled exception MatchFail in box none\n"},
      {true, HeapOverflow, "Unhandled exception HeapOverflow in box none\n"},
      {true, EndOfFile, "Unhandled exception EndOfFile in box none\n"},
  };
  for (auto &c : cases) {
    EXPECT_EXIT(
        {
          resetMachine(c.unboxed);
          currentBox = nullptr;
          throwException(c.exc);
        },
        ::testing::ExitedWithCode(1), c.message);
  }
  EXPECT_EXIT(
      {
        resetMachine(false);
        currentBox = nullptr;
        sp = spLimit;
        inc_sp();
      },
      ::testing::ExitedWithCode(1), "Unhandled exception StackOverflow in box none\n");
}

// Wire regions can take the whole heap: an exception with no room for its
// node ends the run as a heap overflow of the box, in either mode.
TEST(UnhandledException, WithoutRoomForItsNodeEndsTheProgram) {
  for (bool unboxed : {false, true})
    EXPECT_EXIT(
        {
          resetMachine(unboxed);
          hpLimit = heap + 1;
          throwException(DivisionByZero);
        },
        ::testing::ExitedWithCode(1), "Unhandled exception HeapOverflow in box main\n");
}

TEST(UnhandledException, NamesTheBoxAndUserExceptions) {
  resetMachine(false);
  char buf[200] = {0};
  FILE *f = fmemopen(buf, sizeof buf, "w");
  HEAP e;
  e.hp = mkCon(WireTimeout, 1);
  reportUnhandled(f, e, box + 1);
  e.hp = mkCon(USER_CONSTRUCTORS_OFFSET + 1, 1);
  reportUnhandled(f, e, box);
  fclose(f);
  EXPECT_STREQ(buf,
               "Unhandled exception WireTimeout in box other\n"
               "Unhandled exception Square in box main\n");
}

// A time bound's exception is reported as the program names it, in either
// mode.
TEST(UnhandledException, TimeBoundIsTimeout) {
  for (bool unboxed : {false, true}) {
    resetMachine(unboxed);
    char buf[100] = {0};
    FILE *f = fmemopen(buf, sizeof buf, "w");
    HEAP e;
    e.hp = mkCon(unboxed ? ExpressionWithin - 7 : ExpressionWithin, 1);
    reportUnhandled(f, e, box);
    fclose(f);
    EXPECT_STREQ(buf, "Unhandled exception Timeout in box main\n") << unboxed;
  }
}

}  // namespace

}  // namespace exception_test
