/*
 * Puts operands on the machine's stack, runs one primitive and compares the printed result, in
 * boxed and unboxed mode. The main test takes its cases from a table: resetMachine sets the mode,
 * the case then builds its operands, and run pushes them, calls the primitive and pops the result.
 * Each case has to start with an empty stack, because run expects exactly one cell to be left.
 */
#include <cmath>

#include "devices.h"
#include "machine.h"
#include "prims.h"

namespace prims_test {

using namespace rtstest;

namespace {

// Unboxed, the float sits in the cell itself; boxed, the cell points to a node made by mkFloat.
HEAP floatValue(float32 v) { return unboxedMode ? (HEAP){.fv = v} : (HEAP){.hp = mkFloat(v)}; }
HEAP text(const char *s) { return (HEAP){.hp = mkStr(s, (uint32)strlen(s))}; }


// Goes through primVectorToList so that the list gets the layout of the current mode. The push and
// pop cancel out, leaving sp as it was.
HEAP list(std::initializer_list<int32> xs) {
  stack[inc_sp()] = vector(xs);
  primVectorToList();
  return stack[--sp];
}

// Runs a primitive on operands (the first on top) and shows its result.
std::string run(std::vector<HEAP> operands, void (*prim)(void), const char *type) {
  // Pushes from last to first: for 7 - 3, the 3 goes in first and 7 ends on top.
  for (auto it = operands.rbegin(); it != operands.rend(); ++it) stack[inc_sp()] = *it;
  prim();
  EXPECT_EQ(sp, 1u);
  return printed(type, stack[--sp]);
}

// RES_NEQ also covers greater: with less set, 5 and 2 give RES_NEQ, while 2 and 5 give RES_LESS.
res_e compareInts(HEAP a, HEAP b, boolean less) {
  int32 x = unboxedMode ? a.lv : a.hp[1].lv, y = unboxedMode ? b.lv : b.hp[1].lv;
  return x == y ? RES_EQ : less && x < y ? RES_LESS : RES_NEQ;
}

// Strings and lists index from 0 but vectors from 1, so index 1 of the vector 5, 6 is 5 and of the
// list 5, 6 is 6. The float remainder takes the sign of the dividend: -4.25 + 2 * 1.5 = -1.25.
TEST_P(Machine, PrimitivesOnOperandsInBothLayouts) {
  struct Case {
    const char *what;
    // A function, not a ready vector, because the layout of the operands depends on the mode that
    // resetMachine sets just before.
    std::function<std::vector<HEAP>()> operands;
    void (*prim)(void);
    const char *type, *want;
  } cases[] = {
      {"7 - 3", [] { return std::vector<HEAP>{intValue(7), intValue(3)}; }, [] { primInt2(intSub); }, "i", "4"},
      {"2 ** 10", [] { return std::vector<HEAP>{intValue(2), intValue(10)}; }, [] { primInt2(intPow); }, "i", "1024"},
      {"~0", [] { return std::vector<HEAP>{intValue(0)}; }, [] { primInt1(intNot); }, "i", "-1"},
      {"1.5 / 2", [] { return std::vector<HEAP>{floatValue(1.5f), floatValue(2)}; }, [] { primFloat2(floatDiv); }, "f", "0.75"},
      {"-4.25 % 1.5", [] { return std::vector<HEAP>{floatValue(-4.25f), floatValue(1.5f)}; }, [] { primFloat2(floatMod); }, "f", "-1.25"},
      {"sqrt 2", [] { return std::vector<HEAP>{floatValue(2)}; }, [] { primFloat1(sqrt); }, "f", "1.4142135"},
      {"3 < 4", [] { return std::vector<HEAP>{intValue(3), intValue(4)}; }, [] { primCompareInt(CMP_LT); }, "b", "true"},
      {"3 >= 4", [] { return std::vector<HEAP>{intValue(3), intValue(4)}; }, [] { primCompareInt(CMP_GE); }, "b", "false"},
      {"nan == nan", [] { return std::vector<HEAP>{floatValue(NAN), floatValue(NAN)}; }, [] { primCompareFloat(CMP_EQ); }, "b", "false"},
      {"5 > 2 by function", [] { return std::vector<HEAP>{intValue(5), intValue(2)}; }, [] { primCompareResult(CMP_GT, compareInts); }, "b", "true"},
      {"not 1", [] { return std::vector<HEAP>{intValue(1)}; }, primNot, "b", "false"},
      {"toFloat 3", [] { return std::vector<HEAP>{intValue(3)}; }, primIntToFloat, "f", "3"},
      {"toFloat -1 as a word", [] { return std::vector<HEAP>{intValue(-1)}; }, primWordToFloat, "f", "4.2949673e+09"},
      {"toInt 3e9", [] { return std::vector<HEAP>{floatValue(3e9f)}; }, primFloatToInt, "i", "2147483647"},
      {"toChar 65", [] { return std::vector<HEAP>{intValue(65)}; }, primToChar, "c", "A"},
      {"length abc", [] { return std::vector<HEAP>{text("abc")}; }, primStringLength, "i", "3"},
      {"ab ++ cde", [] { return std::vector<HEAP>{text("ab"), text("cdefghijk")}; }, primStringAppend, "s", "abcdefghijk"},
      {"abc @ 1", [] { return std::vector<HEAP>{text("abc"), intValue(1)}; }, primStringIndex, "c", "b"},
      {"toList <<1, 2>>", [] { return std::vector<HEAP>{vector({1, 2})}; }, primVectorToList, "li", "[1, 2]"},
      {"toList ab", [] { return std::vector<HEAP>{text("ab")}; }, primStringToList, "lc", "[a, b]"},
      {"toVect [3, 4]", [] { return std::vector<HEAP>{list({3, 4})}; }, primListToVector, "vi", "<<3, 4>>"},
      {"toVect xy", [] { return std::vector<HEAP>{text("xy")}; }, primStringToVector, "vc", "<<x, y>>"},
      {"[1] ++ [2, 3]", [] { return std::vector<HEAP>{list({1}), list({2, 3})}; }, primListAppend, "li", "[1, 2, 3]"},
      {"[] ++ [2]", [] { return std::vector<HEAP>{list({}), list({2})}; }, primListAppend, "li", "[2]"},
      {"<<1>> ++ <<2>>", [] { return std::vector<HEAP>{vector({1}), vector({2})}; }, primVectorAppend, "vi", "<<1, 2>>"},
      {"[5, 6] @ 1", [] { return std::vector<HEAP>{list({5, 6}), intValue(1)}; }, primListIndex, "i", "6"},
      {"length [5, 6]", [] { return std::vector<HEAP>{list({5, 6})}; }, primListLength, "i", "2"},
      {"<<5, 6>> @ 1", [] { return std::vector<HEAP>{vector({5, 6}), intValue(1)}; }, primVectorIndex, "i", "5"},
      {"<<5, 6>> @ 2", [] { return std::vector<HEAP>{vector({5, 6}), intValue(2)}; }, primVectorIndex, "i", "6"},
  };
  for (auto &c : cases) {
    resetMachine(GetParam());
    EXPECT_EQ(run(c.operands(), c.prim, c.type), c.want) << c.what;
  }
}

// Index 3 is the first one outside abc, whose characters are 0 to 2. The string is pushed last
// because it is the first operand.
TEST_P(Machine, IndexOutsideAStringRaises) {
  stack[inc_sp()] = intValue(3);
  stack[inc_sp()] = text("abc");
  EXPECT_TRUE(raises(primStringIndex));
  EXPECT_EQ(recordedException(), unboxedMode ? IndexOutOfBounds - 7 : IndexOutOfBounds);
}

}  // namespace

}  // namespace prims_test
