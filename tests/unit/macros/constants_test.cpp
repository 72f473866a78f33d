/*
 * Checks the evaluator that reduces constant expressions to an Int or a Bool, looking names up in
 * a list of declarations. Value tests build a tree and compare the result; error tests go through
 * two helpers that return the fatal text instead. The two kinds of evaluation need each other,
 * since a number can depend on a condition and a condition can compare numbers. Several tests also
 * fix which operand is evaluated first and which is skipped, because that decides whether an
 * undefined name is an error.
 */
#include "macros/constants.h"

#include <gtest/gtest.h>

#include <limits>

#include "builders.h"

namespace constants_test {

using namespace orvotest::tree;

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// The value is dropped, as callers want only the text of the failure.
std::string intError(const Decls& cs, const ExpP& e) {
  return orvotest::fatalText([&] { evalConstInt(cs, e); });
}
std::string boolError(const Decls& cs, const ExpP& e) {
  return orvotest::fatalText([&] { evalConstBool(cs, e); });
}

// Sums, differences, products and powers wrap at 64 bits: 2^32 times 2^32 is 2^64, which leaves 0.
// Division rounds down and the remainder takes the sign of the divisor, unlike the C++ operators:
// 7 / -2 is -4, and 7 - (-4)(-2) leaves -1. An exponent of 0 gives 1 without evaluating the base,
// so even an undefined name may stand there.
TEST(ConstInt, Arithmetic) {
  struct Case {
    ExpP e;
    int64_t value;
  } cases[] = {
      {brack(brack(num(42))), 42},
      {op("+", num(kMax), num(1)), kMin},
      {op("*", num(int64_t(1) << 32), num(int64_t(1) << 32)), 0},
      {op("-", num(kMin), num(1)), kMax},
      {op("^", num(2), num(64)), 0},
      {op("**", num(2), num(10)), 1024},
      {op("^", num(3), num(5)), 243},
      {op("^", num(-3), num(3)), -27},
      {op("^", num(0), num(0)), 1},
      {op("^", id("undefined"), num(0)), 1},
      {op("/", num(7), num(2)), 3},
      {op("/", num(-7), num(2)), -4},
      {op("/", num(7), num(-2)), -4},
      {op("/", num(-7), num(-2)), 3},
      {op("%", num(7), num(2)), 1},
      {op("%", num(-7), num(2)), 1},
      {op("%", num(7), num(-2)), -1},
      {op("%", num(-7), num(-2)), -1},
      {op("div", num(-7), num(2)), -4},
      {op("mod", num(7), num(-2)), -1},
      {op("-", num(10), op("-", num(3), num(1))), 8},
  };
  // The streamed part is evaluated only when the comparison fails, so intError does not run for
  // rows that hold.
  for (const Case& c : cases) EXPECT_EQ(evalConstInt({}, c.e), c.value) << intError({}, c.e);
}

// One multiplication per step of the exponent would take about 9.2e18 rounds, so the power has to
// be found in far fewer steps, as by repeated squaring. The exponent kMax is odd, which is why -1
// stays -1.
TEST(ConstInt, PowerOfLargeExponentIsFast) {
  EXPECT_EQ(evalConstInt({}, op("^", num(1), num(kMax))), 1);
  EXPECT_EQ(evalConstInt({}, op("^", num(-1), num(kMax))), -1);
}

TEST(ConstInt, ConstantsAndConditions) {
  // Of the two declarations of n the first counts, so n is 4 and twice is 8.
  Decls cs = {fun("f", {}, num(0)), constant("n", num(4)), constant("n", num(9)), constant("flag", boolE(true)),
              constant("twice", op("*", id("n"), num(2)))};
  EXPECT_EQ(evalConstInt(cs, id("n")), 4);
  EXPECT_EQ(evalConstInt(cs, id("twice")), 8);
  // Only the chosen branch is evaluated; the undefined name in the other one must not matter.
  EXPECT_EQ(evalConstInt(cs, ifE(id("flag"), num(1), id("undefined"))), 1);
  EXPECT_EQ(evalConstInt(cs, ifE(op("<", id("n"), num(3)), id("undefined"), num(2))), 2);
  // The left operand settles the result, so 7 is never rejected for not being a Boolean.
  EXPECT_EQ(evalConstInt(cs, ifE(op("&&", boolE(false), num(7)), num(1), num(2))), 2);
  EXPECT_EQ(evalConstInt(cs, ifE(op("||", boolE(true), id("undefined")), num(1), num(2))), 1);
  EXPECT_TRUE(evalConstBool(cs, op("!=", num(1), num(2))));
  EXPECT_TRUE(evalConstBool(cs, op(">=", num(-1), num(-1))));
  // Comparing by the sign of a difference would go wrong here, since kMin - kMax wraps to 1.
  EXPECT_FALSE(evalConstBool(cs, op(">", num(kMin), num(kMax))));
}

TEST(ConstInt, Errors) {
  // The constant loop uses itself directly, while a and b use each other, and the brackets in b
  // must not hide that. Starting from a, the way leads to b and back to a, so the text names a.
  Decls cs = {constant("flag", boolE(true)), constant("loop", op("+", id("loop"), num(1))), constant("a", id("b")),
              constant("b", brack(id("a")))};
  // A zero divisor or a negative exponent is reported before the left operand is evaluated, so an
  // undefined name there goes unmentioned. The smallest value divided by -1 would be 2^63, one
  // more than kMax; this is an error although + and * wrap, and % fails in the same way.
  struct Case {
    ExpP e;
    std::string message;
  } cases[] = {
      {op("/", num(1), num(0)), "divide by zero"},
      {op("%", id("undefined"), num(0)), "divide by zero"},
      {op("mod", num(1), op("-", num(1), num(1))), "divide by zero"},
      {op("/", num(kMin), num(-1)), "arithmetic overflow"},
      {op("%", num(kMin), num(-1)), "arithmetic overflow"},
      {op("^", num(2), num(-1)), "(^) applied to a negative exponent"},
      {op("**", id("undefined"), num(-3)), "(**) applied to a negative exponent"},
      {id("undefined"), "No such constant: undefined"},
      {id("flag"), "not a constant Int expression: True<<Nothing>>"},
      {ifE(num(1), num(2), num(3)), "not a constant Boolean expression: 1<<Nothing>>"},
      {op("==", num(1), num(1)), "(==) is not a valid constant operator"},
      {op("f", num(1), num(1)), "(f) is not a valid constant operator"},
      {op("+.i", num(1), num(1)), "(+.i) is not a valid constant operator"},
      {ap("f", {num(1)}), "not a constant Int expression: (f 1<<Nothing>>)<<Nothing>>"},
      {ap("-", {num(1)}), "not a constant Int expression: (- 1<<Nothing>>)<<Nothing>>"},
      {ifE(op("==", boolE(true), boolE(true)), num(1), num(2)), "not a constant Int expression: True<<Nothing>>"},
      {ifE(op("+", num(1), num(2)), num(1), num(2)),
       "not a constant Boolean expression: (1<<Nothing>> + 2<<Nothing>>)<<Nothing>>"},
      {mkExp(NatE{1}), "not a constant Int expression: 1<<Nothing>>"},
      {mkExp(WordE{1}), "not a constant Int expression: 0x1<<Nothing>>"},
      {mkExp(CharE{'c'}), "not a constant Int expression: 'c'<<Nothing>>"},
      {mkExp(FloatE{1.5f}), "not a constant Int expression: 1.5<<Nothing>>"},
      {op("+", num(1), id("loop")), "loop is defined in terms of itself"},
      {id("a"), "a is defined in terms of itself"},
  };
  for (const Case& c : cases) EXPECT_EQ(intError(cs, c.e), c.message);
  EXPECT_EQ(boolError(cs, num(1)), "not a constant Boolean expression: 1<<Nothing>>");
  EXPECT_EQ(boolError({}, id("x")), "No such constant: x");
  EXPECT_EQ(boolError({}, mkExp(CharE{'c'})), "not a constant Boolean expression: 'c'<<Nothing>>");
}

TEST(ConstInt, OperandOrderDecidesTheError) {
  // Left before right for +, -, * and comparisons; right first for / and ^.
  EXPECT_EQ(intError({}, op("+", id("l"), id("r"))), "No such constant: l");
  EXPECT_EQ(boolError({}, op("<", id("l"), id("r"))), "No such constant: l");
  EXPECT_EQ(intError({}, op("/", id("l"), id("r"))), "No such constant: r");
  EXPECT_EQ(intError({}, op("^", id("l"), id("r"))), "No such constant: r");
  // With exponent 2 the base is still needed and its error appears, whereas exponent 0 would have
  // skipped it.
  EXPECT_EQ(intError({}, op("^", id("l"), num(2))), "No such constant: l");
}

}  // namespace

}  // namespace constants_test
