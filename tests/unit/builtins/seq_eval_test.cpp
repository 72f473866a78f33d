// The generated sequence builtins run: what they compute, and the calls
// they make on the way.
#include "eval_fixture.h"

namespace seq_eval_test {

using namespace genterms;
using namespace geneval;

namespace {

const TypeP L = list(intTy()), V3 = vec(3, intTy());

// The constructor name spells size 3 and element type int, the V3 at which the builtins below are
// generated.
Value vec3(int64_t a, int64_t b, int64_t c) { return conV("?V3_1int", {intV(a), intV(b), intV(c)}); }

TEST(SequenceBuiltinsRun, ListsAreWalkedByTailCalls) {
  const std::string acc = "lengthAcc2intlist1int", nth = "nth2list1intint";
  Evaluator ev(program(
      {{"lengthAcc", fn({intTy(), L, intTy()})}, {"length", arrow(L, intTy())}, {"nth", fn({L, intTy(), intTy()})}}));
  // Starting from 10 shows that the accumulator counts: 4 elements give 14 after four calls of
  // lengthAcc to itself, and the empty list gives 10 with none.
  for (int64_t m : {0, 1, 4}) {
    std::vector<int64_t> elements(static_cast<size_t>(m), 7);
    EXPECT_EQ(text(ev.call(acc, {intV(10), ints(elements)})), std::to_string(10 + m));
    ASSERT_EQ(ev.calls().size(), static_cast<size_t>(m));
    for (const Call& c : ev.calls()) EXPECT_TRUE(c.name == acc && c.tail);
    EXPECT_EQ(text(ev.call("length1list1int", {ints(elements)})), std::to_string(m));
  }
  // nth counts from 0; past either end the walk meets the empty list
  EXPECT_EQ(text(ev.call(nth, {ints({5, 6, 7}), intV(2)})), "7");
  // calls() holds the calls made inside the latest run, without the outer one: ([5,6,7], 2) goes
  // to ([6,7], 1) and then ([7], 0).
  ASSERT_EQ(ev.calls().size(), 2u);
  EXPECT_TRUE(ev.calls()[0].tail && ev.calls()[0].name == nth);
  EXPECT_EQ(ev.calls()[1].args, (Values{ints({7}), intV(0)}));
  EXPECT_EQ(text(ev.call(nth, {ints({5, 6, 7}), intV(0)})), "5");
  EXPECT_TRUE(ev.calls().empty());
  EXPECT_EQ(text(ev.call(nth, {ints({5, 6, 7}), intV(3)})), "no alternative");
  EXPECT_EQ(text(ev.call(nth, {ints({5, 6, 7}), intV(-1)})), "no alternative");
}

TEST(SequenceBuiltinsRun, VectorsGiveWhatTheirTypesFix) {
  Evaluator ev(program({{"lengthAcc", fn({intTy(), V3, intTy()})},
                        {"length", arrow(V3, intTy())},
                        {"nth", fn({V3, intTy(), intTy()})},
                        {"mkVector", arrow(intTy(), V3)},
                        {"update", fn({V3, intTy(), intTy(), V3})},
                        {"unsafeUpdate", fn({V3, intTy(), intTy(), V3})}}));
  // The 99s differ from v's elements and from the 8 written below, so an outcome shows which
  // vector came back.
  const Value v = vec3(4, 5, 6), canonical = vec3(99, 99, 99);
  EXPECT_EQ(text(ev.call("length1vector3_1int", {v})), "3");
  // the accumulator is not added
  EXPECT_EQ(text(ev.call("lengthAcc2intvector3_1int", {intV(5), v})), "3");
  // Vector indexes run from 1 to 3. Index 1 gives the first element, 4, and so do 0 and 4, which
  // lie outside.
  for (int64_t i : {0, 1, 4}) EXPECT_EQ(text(ev.call("nth2vector3_1intint", {v, intV(i)})), "4") << i;
  for (int64_t n : {0, 7}) EXPECT_EQ(ev.call("mkVector3_1int", {intV(n)}), Outcome(canonical)) << n;
  for (int64_t i : {0, 1, 3, 4}) {
    // In range, update makes one call and returns the canonical vector, in which the 8 does not
    // appear. Out of range it hands back v without a call, as unsafeUpdate does at each index
    // tried.
    const bool inRange = i >= 1 && i <= 3;
    EXPECT_EQ(ev.call("update3vector3_1intintint", {v, intV(i), intV(8)}), Outcome(inRange ? canonical : v)) << i;
    EXPECT_EQ(ev.calls().size(), inRange ? 1u : 0u);
    EXPECT_EQ(ev.call("unsafeUpdate3vector3_1intintint", {v, intV(i), intV(8)}), Outcome(v)) << i;
    EXPECT_TRUE(ev.calls().empty());
  }
}

}  // namespace

}  // namespace seq_eval_test
