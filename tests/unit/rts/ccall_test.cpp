/*
 * Checks the stubs for foreign calls and the packing of values into raw bytes, in boxed and
 * unboxed mode. A stub takes its arguments from the machine stack and leaves one result, which is
 * printed according to a type descriptor.
 */
#include "ccall.h"
#include "devices.h"
#include "machine.h"

namespace ccall_test {

using namespace rtstest;

extern "C" {
void ccall_sub(void), ccall_length(void), ccall_greeting(void), ccall_half(void);
void ccall_isPositive(void), ccall_swap(void), ccall_fortyTwo(void);
extern CCALL ccalls[];
extern unsigned nccalls;
}

namespace {


// Pushes the arguments, the first on top, runs the stub: the result.
std::string call(void (*stub)(void), std::vector<HEAP> args, const char *resultType) {
  for (auto it = args.rbegin(); it != args.rend(); ++it) stack[inc_sp()] = *it;
  // The height below the arguments. A stub must remove all of them and push one result: with two
  // arguments on an empty stack, sp goes from 2 to 1.
  SP before = sp - (SP)args.size();
  stub();
  EXPECT_EQ(sp, before + 1);
  return printed(resultType, stack[sp - 1]);
}

TEST_P(Machine, ForeignCallsConvertArgumentsAndResults) {
  HEAP pair = {.hp = mkTup(2)};
  setHeap(intValue(7));
  setHeap(unboxedMode ? (HEAP){.fv = 2.5f} : (HEAP){.hp = mkFloat(2.5f)});
  HEAP yes = unboxedMode ? cell('y') : (HEAP){.hp = mkChar('y')};
  HEAP minus = intValue(-1);
  EXPECT_EQ(call(ccall_sub, {intValue(10), intValue(3)}, "i"), "7");
  EXPECT_EQ(call(ccall_length, {(HEAP){.hp = mkStr("hello", 5)}}, "i"), "5");
  EXPECT_EQ(call(ccall_greeting, {yes}, "s"), "yes");
  EXPECT_EQ(call(ccall_half, {unboxedMode ? (HEAP){.fv = 3} : (HEAP){.hp = mkFloat(3)}}, "f"), "1.5");
  EXPECT_EQ(call(ccall_isPositive, {minus}, "b"), "false");
  // The pair (7, 2.5) comes back as (2.5, 7), and the fields print without a separator.
  EXPECT_EQ(call(ccall_swap, {pair}, "t2fi"), "2.57");
  EXPECT_EQ(call(ccall_fortyTwo, {}, "i"), "42");
  // Seven stubs are called above, but the table has just two entries. ASSERT ends the test before
  // ccalls[1] is read if the count is wrong.
  ASSERT_EQ(nccalls, 2u);
  EXPECT_STREQ(ccalls[1].name, "fortyTwo");
}

}  // namespace

namespace {

// Descriptors wider than the C scalars move the value's bytes and zeros,
// never reading or writing past the scalar.
TEST_P(Machine, RawScalarsWiderThanTheirCTypesStayBounded) {
  HEAP pair = {.hp = mkTup(2)};
  setHeap(intValue(-2));
  setHeap(unboxedMode ? (HEAP){.fv = 1.5f} : (HEAP){.hp = mkFloat(1.5f)});
  // The integer field spans 16 bytes and the float field 12, so the float starts at offset 16 and
  // the whole takes 28 bytes. The values fill bytes 0 to 7 and 16 to 23.
  const unsigned char *bytes = static_cast<const unsigned char *>(ccallPack("t2i16f12", pair));
  int64_t i;
  double d;
  memcpy(&i, bytes, sizeof i);
  memcpy(&d, bytes + 16, sizeof d);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(d, 1.5);
  // The first and last padding byte behind each value.
  for (int k : {8, 15, 24, 27}) EXPECT_EQ(bytes[k], 0) << k;
  EXPECT_EQ(printed("t2if", ccallUnpack("t2i16f12", bytes)), "-21.5");
}

}  // namespace

}  // namespace ccall_test
