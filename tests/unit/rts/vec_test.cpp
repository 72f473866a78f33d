#include "devices.h"
#include "machine.h"
#include "prims.h"

namespace vec_test {

using namespace rtstest;

namespace {

int32 intOf(HEAP v) { return unboxedMode ? v.lv : v.hp[1].lv; }

// The closure's code: entry 1 is x -> 10 * x, entry 2 is (x, acc) -> x - acc.
HEAP closure(uint32 entry, uint16 needs) { return (HEAP){.hp = mkFun(entry, needs, 0)}; }

// Pushes the operands, the first on top.
void push(const std::vector<HEAP> &operands) {
  for (auto it = operands.rbegin(); it != operands.rend(); ++it) stack[inc_sp()] = *it;
}

// Runs one combinator as the generated loop does, the closure's body
// computed here in its place; the result printed.
std::string run(vecop_e op, const std::vector<HEAP> &operands, const char *type) {
  push(operands);
  vecBegin(op);
  SP closure;
  for (uint32 args; (args = vecNext(op, &closure));) {
    EXPECT_TRUE(callVar(closure, args, 99));
    SP f = sp + 1;  // the callee's frame: ARG(i) = f - 5 - i
    int32 x = intOf(stack[f - 5]);
    HEAP r = intValue(pc == 1 ? 10 * x : x - intOf(stack[f - 6]));
    SP ret = sp - 3;
    stack[ret] = r;
    sp = ret + 1;
    vecStore(op);
  }
  vecEnd(op);
  EXPECT_EQ(sp, 1u);
  return printed(type, stack[0]);
}

TEST_P(Machine, VectorCombinatorsCallTheirClosure) {
  EXPECT_EQ(run(VEC_MAP, {vector({1, 2, 3}), closure(1, 1)}, "vi"), "<<10, 20, 30>>");
  resetMachine(GetParam());
  // vecdef and vecmake hand the closure the indices 1 to n.
  EXPECT_EQ(run(VEC_DEF, {intValue(3), closure(1, 1)}, "vi"), "<<10, 20, 30>>");
  resetMachine(GetParam());
  EXPECT_EQ(run(VEC_MAKE, {intValue(2), closure(2, 2), intValue(5)}, "vi"), "<<-4, -3>>");
  resetMachine(GetParam());
  // foldr (-) 0 <<1, 2, 3>> = 1 - (2 - (3 - 0))
  EXPECT_EQ(run(VEC_FOLDR, {vector({1, 2, 3}), intValue(0), closure(2, 2)}, "i"), "2");
  resetMachine(GetParam());
  EXPECT_EQ(run(VEC_MAP, {vector({}), closure(1, 1)}, "vi"), "<<>>");
}

// Indices run from 1 to the size; update gives a copy.
TEST_P(Machine, IndexAndUpdateCountFromOne) {
  HEAP v = vector({1, 2, 3});
  push({v, intValue(1), intValue(9)});
  primVectorUpdate();
  EXPECT_EQ(printed("vi", stack[--sp]), "<<9, 2, 3>>");
  push({v, intValue(3), intValue(9)});
  primVectorUpdate();
  EXPECT_EQ(printed("vi", stack[--sp]), "<<1, 2, 9>>");
  EXPECT_EQ(printed("vi", v), "<<1, 2, 3>>");
  // Outside 1 .. 3, on a machine of its own each time.
  for (int32 i : {0, 4, -1, INT32_MIN}) {
    SCOPED_TRACE(i);
    for (bool isUpdate : {true, false}) {
      resetMachine(GetParam());
      push({vector({1, 2, 3}), intValue(i), intValue(9)});
      EXPECT_TRUE(raises(isUpdate ? primVectorUpdate : primVectorIndex));
      EXPECT_EQ(recordedException(), unboxedMode ? IndexOutOfBounds - 7 : IndexOutOfBounds);
    }
  }
}

}  // namespace

}  // namespace vec_test
