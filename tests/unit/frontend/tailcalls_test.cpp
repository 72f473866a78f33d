/*
 * Checks the pass that turns calls of one function in tail position into nodes carrying a depth
 * and a frame number. A table pairs each input tree with the tree wanted, both made with the same
 * small builders, and the pass runs on the input and then on its own result. The remaining tests
 * cover the starting depth, how often the arity callback runs, and which nodes and annotation
 * lists are reused.
 */
#include "frontend/tailcalls.h"

#include <gtest/gtest.h>

#include "tree_builder.h"

namespace tailcalls_test {

using namespace orvotest::tree;

namespace {

// Both the pass and the wanted trees get this value, so a call marked with another frame compares
// unequal.
constexpr int64_t kFrame = 7;

ExpP mark(int64_t arity, const ExpP& body, int64_t depth = 0) {
  return markTailCalls(
      "f", [=] { return arity; }, depth, kFrame, body);
}

ExpP f(Exps args) { return ap("f", std::move(args)); }
// Builds what a marked call of f must become. Each case alternative and each let body on the way
// down adds one to depth, so a call below case, let and case is wanted with 3.
ExpP tc(int64_t depth, Exps args) { return apTC("f", depth, kFrame, std::move(args)); }

struct Case {
  const char* what;
  int64_t arity;
  ExpP in, want;
};

TEST(MarkTailCalls, Table) {
  const ExpP x = id("x"), y = id("y"), z = id("z");
  const ExpP one = f({x});
  // Rows with the same tree twice hold calls that must stay unmarked, for instance because the
  // argument count differs from the arity, a let or a pattern binds f again, or the call is an
  // argument or a condition.
  const Case cases[] = {
      {"the body itself", 1, one, tc(0, {x})},
      {"too few arguments", 2, one, one},
      {"too many arguments", 2, f({x, y, z}), f({x, y, z})},
      {"another function", 1, ap("g", {x}), ap("g", {x})},
      {"arguments not walked", 1, f({f({x})}), tc(0, {f({x})})},
      {"if: branches only", 1, ifE(f({x}), f({y}), z), ifE(f({x}), tc(0, {y}), z)},
      {"case alternative one deeper", 1, caseE(f({x}), {{z, f({y})}}), caseE(f({x}), {{z, tc(1, {y})}})},
      {"case in let in case", 1, caseE(x, {{z, let({}, caseE(y, {{z, f({z})}}))}}),
       caseE(x, {{z, let({}, caseE(y, {{z, tc(3, {z})}}))}})},
      {"let binding f by equation", 1, let({fun("f", {y}, y)}, f({x})), let({fun("f", {y}, y)}, f({x}))},
      {"let binding f after clean-up", 1, let({mfun("f", {{{y}, ap("+", {y, num(1)})}})}, f({x})),
       let({mfun("f", {{{y}, ap("+", {y, num(1)})}})}, f({x}))},
      {"let binding f without arguments", 0, let({fun0("f", num(1))}, f({})), let({fun0("f", num(1))}, f({}))},
      {"let binding another name", 1, let({mfun("g", {{{y}, y}})}, f({x})), let({mfun("g", {{{y}, y}})}, tc(1, {x}))},
      {"case pattern binding f", 1, caseE(x, {{id("f"), f({y})}, {z, f({z})}}),
       caseE(x, {{id("f"), f({y})}, {z, tc(1, {z})}})},
      {"case pattern binding f inside a tuple", 1, caseE(x, {{tuple({id("f"), y}), f({y})}}),
       caseE(x, {{tuple({id("f"), y}), f({y})}})},
      {"raise", 1, raise("E", f({y})), raise("E", f({y}))},
      {"fn body", 1, fn({{{y}, f({y})}}), fn({{{y}, f({y})}})},
      {"trace: second only", 1, trace(f({x}), f({y})), trace(f({x}), tc(0, {y}))},
      {"within: guarded only", 1, within(f({x}), f({y}), "E"), within(tc(0, {x}), f({y}), "E")},
      {"wrappers do not count", 1, brack(typed(coerce(profile(verify(f({x}))), intT()), intT())),
       brack(typed(coerce(profile(verify(tc(0, {x}))), intT()), intT()))},
      {"tuple not walked", 1, tuple({f({x})}), tuple({f({x})})},
      {"already marked", 1, ifE(x, tc(2, {x}), f({y})), ifE(x, tc(2, {x}), tc(0, {y}))},
  };
  for (const auto& c : cases) {
    ExpP once = mark(c.arity, c.in);
    EXPECT_EQ(once, c.want) << c.what;
    // Calls that are already marked must be passed over, keeping their depth, so a second run
    // changes nothing.
    EXPECT_EQ(mark(c.arity, once), once) << c.what << " (marked again)";
  }
}

// Starting from 4, the one case alternative above the call makes it 5.
TEST(MarkTailCalls, DepthStartsAtTheGivenValue) {
  EXPECT_EQ(mark(1, caseE(id("s"), {{id("p"), f({id("x")})}}), 4), caseE(id("s"), {{id("p"), tc(5, {id("x")})}}));
}

TEST(MarkTailCalls, ArityAskedOnlyForCallsOfTheFunction) {
  int asked = 0;
  auto count = [&] { return ++asked, int64_t{1}; };
  ExpP body = ifE(id("c"), ap("g", {id("x")}), caseE(id("s"), {{id("p"), ap("h", {})}}));
  // The body has no call of f, so the very same node must come back and the callback must never
  // run.
  EXPECT_TRUE(markTailCalls("f", count, 0, 0, body).same(body));
  EXPECT_EQ(asked, 0);
}

TEST(MarkTailCalls, KeepsAnnotationsAndSharesTheRest) {
  const ExpP cond = ap("f", {id("x")}, at(1, 4));
  const ExpP call = ap("f", {id("y")}, at(2, 9));
  ExpP in = ifE(cond, call, id("z"), at(1, 1));
  ExpP out = mark(1, in);
  const auto* i = as<IfE>(out);
  ASSERT_NE(i, nullptr);
  // Addresses are compared, not contents: the rebuilt node has to carry on the list of the old
  // one, or positions would be lost without the trees comparing unequal.
  EXPECT_EQ(&out->annots.list(), &in->annots.list());
  EXPECT_TRUE(i->cond.same(cond));
  EXPECT_TRUE(i->else_.same(as<IfE>(in)->else_));
  EXPECT_EQ(&i->then_->annots.list(), &call->annots.list());
  EXPECT_TRUE(as<ApETC>(i->then_)->args[0].same(as<ApE>(call)->args[0]));
}

}  // namespace

}  // namespace tailcalls_test
