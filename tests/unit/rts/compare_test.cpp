/*
 * Checks how the runtime compares values, tests strings for equality, assigns nodes in place and
 * computes on integers. resetMachine picks boxed or unboxed mode and comes before the nodes of
 * that mode are built. Errors are provoked through raises, and the recorded exception is then read
 * before the next reset.
 */
#include <cmath>

#include "machine.h"

namespace compare_test {

using namespace rtstest;

namespace {

HEAP *str(const std::string &s) { return mkStr(s.data(), (uint32)s.size()); }

HEAP *tuple(std::initializer_list<HEAP *> fields) {
  HEAP *t = mkTup((uint32)fields.size());
  for (HEAP *f : fields) setHeap((HEAP){.hp = f});
  return t;
}

// eq and lt of cmpPrim, and the two flags together.
struct Case {
  // The three results belong to cmpPrim with the flags (TRUE, FALSE), (FALSE, TRUE) and (TRUE,
  // TRUE). If all three are false, the first value is either greater or not comparable with the
  // second, as with NaN.
  const char *what;
  HEAP *a, *b;
  bool eq, lt, le;
};

TEST(CompareBoxed, ValuesByTag) {
  resetMachine(false);
  HEAP *same = str("ab");
  std::string longA(70000, 'x'), longB = longA;
  // The difference lies beyond 65536. A length cut to 16 bits would be 70000 - 65536 = 4464, and
  // the comparison would miss it.
  longB[69000] = 'y';
  // Bytes compare as signed, so "\x80" counts as -128 and comes before "a", which is 97. Values
  // with different tags, such as int 1 and char 1, are neither equal nor ordered, and neither are
  // two separate closures with the same contents. In tuples the first differing field decides, so
  // (1, 9) is below (2, 0), and a tuple that is a prefix of a longer one is smaller.
  Case cases[] = {
      {"ab < abc", str("ab"), str("abc"), false, true, true},
      {"abc > ab", str("abc"), str("ab"), false, false, false},
      {"same node", same, same, true, false, true},
      {"b > ab", str("b"), str("ab"), false, false, false},
      {"signed bytes", str("\x80"), str("a"), false, true, true},
      {"long strings differ late", str(longA), str(longB), false, true, true},
      {"long strings equal", str(longA), str(longA), true, false, true},
      {"ints", mkInt(-3), mkInt(2), false, true, true},
      {"chars", mkChar('b'), mkChar('b'), true, false, true},
      {"int and char", mkInt(1), mkChar(1), false, false, false},
      {"floats", mkFloat(1.5f), mkFloat(2.5f), false, true, true},
      {"nan", mkFloat(NAN), mkFloat(NAN), false, false, false},
      {"closures", mkFun(1, 1, 0), mkFun(1, 1, 0), false, false, false},
      {"tuples by first difference", tuple({mkInt(1), mkInt(9)}), tuple({mkInt(2), mkInt(0)}), false,
       true, true},
      {"tuples equal", tuple({mkInt(1), str("a")}), tuple({mkInt(1), str("a")}), true, false, true},
      {"shorter tuple prefix", tuple({mkInt(1)}), tuple({mkInt(1), mkInt(0)}), false, true, true},
      {"nested last field", tuple({mkInt(1), tuple({mkInt(3)})}), tuple({mkInt(1), tuple({mkInt(2)})}),
       false, false, false},
  };
  for (auto &c : cases) {
    EXPECT_EQ(cmpPrim(c.a, c.b, TRUE, FALSE), c.eq) << c.what;
    EXPECT_EQ(cmpPrim(c.a, c.b, FALSE, TRUE), c.lt) << c.what;
    EXPECT_EQ(cmpPrim(c.a, c.b, TRUE, TRUE), c.le) << c.what;
  }
}

TEST(CompareBoxed, LongListsCompareWithoutDeepRecursion) {
  resetMachine(false);
  // Moves the limit to kHeap cells from the start of the heap, to leave room for both lists.
  hpLimit = heap + kHeap;
  // Two lists of 300 elements as nested constructors, equal but for the end.
  auto list = [](int32 last) {
    HEAP *l = mkCon(33, 0);
    for (int32 i = 0; i < 300; i++) {
      HEAP *cons = mkCon(34, 2);
      // The cell built first, at i = 0, ends up innermost. It receives last, so the two lists
      // differ only after 299 equal elements.
      setHeap((HEAP){.hp = mkInt(i ? i : last)});
      setHeap((HEAP){.hp = l});
      l = cons;
    }
    return l;
  };
  HEAP *a = list(1), *b = list(2);
  EXPECT_FALSE(cmpPrim(a, b, TRUE, FALSE));
  EXPECT_TRUE(cmpPrim(a, b, FALSE, TRUE));
}

TEST(StringEquality, FullLengths) {
  std::string a(70000, 'q'), b = a;
  EXPECT_TRUE(pstreq(a.data(), 70000, b.data(), 70000));
  // Position 66000 is also past 65536, so the difference is seen only if the full length is
  // compared.
  b[66000] = 'r';
  EXPECT_FALSE(pstreq(a.data(), 70000, b.data(), 70000));
  // The lengths 70000 and 4464 agree in their low 16 bits but must still count as different.
  EXPECT_FALSE(pstreq(a.data(), 70000, b.data(), 70000 - 65536));
  // With both lengths 0 the strings are equal, whatever the pointers lead to.
  EXPECT_TRUE(pstreq("", 0, "x", 0));
}

TEST(UnsafeAssignment, OverwritesInPlace) {
  resetMachine(false);
  HEAP *dest = tuple({mkInt(1), str("ab")});
  HEAP *source = tuple({mkInt(5), str("cd")});
  // The contents of source are written into dest, so whoever holds dest sees the new values.
  unsafeAssignment(dest, source);
  EXPECT_EQ(show(dest), "(5, \"cd\")");
  HEAP *s = str("xyz");
  unsafeAssignment(s, str("uvw"));
  EXPECT_EQ(show(s), "\"uvw\"");
  // The strings have lengths 1 and 2, and an assignment in place needs equal layouts. For the same
  // reason an int cannot take a char below.
  EXPECT_TRUE(raises([] { unsafeAssignment(str("a"), str("ab")); }));
  EXPECT_EQ(recordedException(), InternalError);
  resetMachine(false);
  EXPECT_TRUE(raises([] { unsafeAssignment(mkInt(1), mkChar(1)); }));
  // Unboxed nodes carry no tags to check the layouts by.
  resetMachine(true);
  EXPECT_TRUE(raises([] { unsafeAssignment(str("ab"), str("cd")); }));
  // The exception number recorded in unboxed mode lies 7 below the boxed one, here and in the
  // division checks.
  EXPECT_EQ(recordedException(), InternalError - 7);
}

// Quotients round down: -7 / 2 is -3.5, which gives -4, and the remainder is -7 - (-4 * 2) = 1.
// The word functions read the same bits as unsigned, so -1 is 4294967295, and dividing it by 7
// leaves 3. Shift counts use their low five bits, so 33 shifts by 1 and 32 by 0. Floats beyond the
// int32 range end at its nearest limit, and NaN gives 0.
TEST(Arithmetic, DefinedForEveryInput) {
  resetMachine(false);
  struct Case {
    const char *what;
    // Each result is computed while the table is built, so the loop only compares. Calls that
    // raise stay out of the table and are checked after it.
    int32 got, want;
  } cases[] = {
      {"add wraps", intAdd(INT32_MAX, 1), INT32_MIN},
      {"sub wraps", intSub(INT32_MIN, 1), INT32_MAX},
      {"mul wraps", intMul(0x10000, 0x10000), 0},
      {"neg wraps", intNeg(INT32_MIN), INT32_MIN},
      // Division rounds downwards; the remainder has the divisor's sign.
      {"min div -1 wraps", intDiv(INT32_MIN, -1), INT32_MIN},
      {"min mod -1", intMod(INT32_MIN, -1), 0},
      {"div floors", intDiv(-7, 2), -4},
      {"div floors, divisor negative", intDiv(7, -2), -4},
      {"div both negative", intDiv(-7, -2), 3},
      {"mod sign of divisor", intMod(-7, 2), 1},
      {"mod sign of negative divisor", intMod(7, -2), -1},
      {"mod both negative", intMod(-7, -2), -1},
      {"div by a power of two", intDiv(-9, 4), -3},
      {"div exact", intDiv(-8, 4), -2},
      {"div -1 by a power of two", intDiv(-1, 1 << 30), -1},
      {"min div 2", intDiv(INT32_MIN, 2), -1073741824},
      {"div by 1", intDiv(INT32_MIN, 1), INT32_MIN},
      {"div by 2^30", intDiv(INT32_MAX, 1 << 30), 1},
      {"mod by a power of two", intMod(-9, 4), 3},
      {"mod exact", intMod(-8, 4), 0},
      {"min mod 2", intMod(INT32_MIN, 2), 0},
      {"mod by 1", intMod(-5, 1), 0},
      {"mod positive", intMod(13, 8), 5},
      {"div by 3", intDiv(-9, 3), -3},
      {"div by -3", intDiv(-10, -3), 3},
      {"div by 7", intDiv(-30000, 7), -4286},
      {"max div -2", intDiv(INT32_MAX, -2), -1073741824},
      {"min div -3", intDiv(INT32_MIN, -3), 715827882},
      {"mod by 6", intMod(-9, 6), 3},
      {"mod by -6", intMod(9, -6), -3},
      {"min mod -3", intMod(INT32_MIN, -3), -2},
      {"max mod min", intMod(INT32_MAX, INT32_MIN), -1},
      // Words: the 32 bits unsigned.
      {"word div", wordDiv(-1, 2), INT32_MAX},
      {"word mod", wordMod(-1, 7), 3},
      {"word div by a large divisor", wordDiv(100, -1), 0},
      {"word mod by a large divisor", wordMod(100, -1), 100},
      {"word div itself", wordDiv(INT32_MIN, INT32_MIN), 1},
      {"word mod above 2^31", wordMod(-2, -1), -2},
      {"shl masked", intShl(1, 33), 2},
      {"shr logical", intShr(-1, 28), 15},
      {"ashr keeps sign", intAshr(-16, 2), -4},
      {"ashr count masked", intAshr(-16, 32), -16},
      {"rotl", intRotl(INT32_MIN, 1), 1},
      {"rotr", intRotr(1, 1), INT32_MIN},
      {"rotl by 0", intRotl(5, 64), 5},
      {"float saturates up", floatToInt(3e9f), INT32_MAX},
      {"float saturates down", floatToInt(-3e9f), INT32_MIN},
      {"float truncates", floatToInt(-2.7f), -2},
      {"nan", floatToInt(NAN), 0},
  };
  for (auto &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // Zero is the one divisor that raises. INT32_MIN by -1 has a wrapped result in the table. The
  // signed division is tried in boxed mode, the other three operations in unboxed mode, each on a
  // freshly reset machine.
  EXPECT_TRUE(raises([] { intDiv(1, 0); }));
  EXPECT_EQ(recordedException(), DivisionByZero);
  resetMachine(true);
  EXPECT_TRUE(raises([] { intMod(1, 0); }));
  EXPECT_EQ(recordedException(), DivisionByZero - 7);
  resetMachine(true);
  EXPECT_TRUE(raises([] { wordDiv(-1, 0); }));
  EXPECT_EQ(recordedException(), DivisionByZero - 7);
  resetMachine(true);
  EXPECT_TRUE(raises([] { wordMod(-1, 0); }));
  EXPECT_EQ(recordedException(), DivisionByZero - 7);
}

}  // namespace

}  // namespace compare_test
