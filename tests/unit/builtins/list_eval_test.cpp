// The generated list builtins run: append and len on lists, append on
// vectors.
#include "eval_fixture.h"

namespace list_eval_test {

using namespace genterms;
using namespace geneval;

namespace {

const TypeP L = list(intTy());

TEST(ListBuiltinsRun, AppendAndLenOfLists) {
  // A generated function is called by its mangled name: the builtin, its number of arguments, then
  // the argument types. "++" is spelt append there, so at two int lists it is
  // append2list1intlist1int.
  const std::string append = "append2list1intlist1int", len = "len1list1int";
  Evaluator ev(program({{"++", fn({L, L, L})}, {"len", arrow(L, intTy())}}));
  EXPECT_EQ(ev.call(append, {ints({1, 2}), ints({3})}), Outcome(ints({1, 2, 3})));
  // one call per element of the first list, none a tail call
  ASSERT_EQ(ev.calls().size(), 2u);
  // The recursion passes on the tail, {2} out of {1, 2}, and the second list unchanged.
  EXPECT_EQ(ev.calls()[0].args, (Values{ints({2}), ints({3})}));
  for (const Call& c : ev.calls()) EXPECT_TRUE(c.name == append && !c.tail);
  // An empty first list recurses zero times. The log also starts afresh with the new call, since
  // the two entries from before are gone.
  EXPECT_EQ(ev.call(append, {ints({}), ints({4, 5})}), Outcome(ints({4, 5})));
  EXPECT_TRUE(ev.calls().empty());
  for (size_t m : {0u, 1u, 5u}) {
    EXPECT_EQ(text(ev.call(len, {ints(std::vector<int64_t>(m, 9))})), std::to_string(m));
    EXPECT_EQ(ev.calls().size(), m);
  }
}

TEST(ListBuiltinsRun, AppendOfVectors) {
  const TypeP V0 = vec(0, intTy());
  // One program holds two instances of append, told apart by the sizes in their mangled names.
  Evaluator ev(
      program({{"append", fn({vec(2, intTy()), vec(1, intTy()), vec(3, intTy())})}, {"append", fn({V0, V0, V0})}}));
  EXPECT_EQ(
      ev.call("append2vector2_1intvector1_1int", {conV("?V2_1int", {intV(1), intV(2)}), conV("?V1_1int", {intV(3)})}),
      Outcome(conV("?V3_1int", {intV(1), intV(2), intV(3)})));
  EXPECT_TRUE(ev.calls().empty());
  EXPECT_EQ(ev.call("append2vector0_1intvector0_1int", {conV("?V0_1int"), conV("?V0_1int")}),
            Outcome(conV("?V0_1int")));
}

}  // namespace

}  // namespace list_eval_test
