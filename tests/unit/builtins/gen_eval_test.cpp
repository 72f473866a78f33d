/*
 * Tests the evaluator itself on a small program built by hand from syntax trees. A call runs one
 * function on given values and returns its result, and the log then holds the calls made during
 * that latest run. A case without a matching alternative counts as a result, with a text of its
 * own, while misuse by the test throws std::logic_error.
 */
#include "gen_eval.h"

#include <gtest/gtest.h>

#include "tree_builder.h"

namespace gen_eval_test {

using namespace orvotest::tree;
using namespace geneval;

namespace {

// count xs acc: the length of a ?C/?N list plus acc, by a tail call; pick
// takes the head of a cons cell only; twice applies a native function.
const Decls program = {
    fun("count", {id("xs"), id("acc")},
        caseE(id("xs"), {{constr("?C1int", {id("h"), id("t")}),
                          glet({fun0("one", num(1)), fun0("acc1", ap("+", {id("acc"), id("one")}))},
                               apTC("count", 1, 1, {id("t"), id("acc1")}))},
                         {constr("?N1int", {}), id("acc")}})),
    fun("pick", {id("xs")}, caseE(id("xs"), {{constr("?C1int", {id("h"), id("t")}), id("h")}})),
    fun("twice", {id("f"), id("x")}, ap("f", {ap("f", {id("x")})})),
    fun("inRange", {id("n")},
        ifE(ap("&&", {ap(">=", {id("n"), num(1)}), ap("<=", {id("n"), num(3)})}), constr("In", {id("n")}),
            ap("pick", {constr("?N1int", {})}))),
};

// An empty vector gives the bare ?N1int.
Value ints(std::vector<int64_t> ns) {
  Values vs;
  for (int64_t n : ns) vs.push_back(intV(n));
  return listV("?C1int", "?N1int", vs);
}

TEST(GenEval, RunsGeneratedCodeAndLogsItsCalls) {
  Evaluator ev(program);
  // The accumulator goes 10, 11, 12, 13 as the list shrinks from [4,5,6] to empty, where it is
  // returned.
  EXPECT_EQ(text(ev.call("count", {ints({4, 5, 6}), intV(10)})), "13");
  // Three elements make three recursive calls; the call made by the test itself is not logged.
  ASSERT_EQ(ev.calls().size(), 3u);
  EXPECT_EQ(ev.calls()[0].name, "count");
  EXPECT_TRUE(ev.calls()[0].tail);
  EXPECT_EQ(ev.calls()[0].args, (Values{ints({5, 6}), intV(11)}));
  EXPECT_EQ(text(ev.calls()[2].args[0]), "?N1int");

  EXPECT_EQ(text(ev.call("pick", {ints({7, 8})})), "7");
  // The three entries of the run before are gone, and pick calls nothing.
  EXPECT_TRUE(ev.calls().empty());
  EXPECT_EQ(text(ev.call("pick", {ints({})})), "no alternative");

  Value inc = nativeV([](const Values& a) { return intV(std::get<int64_t>(a[0].v) + 1); });
  EXPECT_EQ(text(ev.call("twice", {inc, intV(1)})), "3");
  // Applying the native function twice took 1 to 3 but left no entry.
  EXPECT_TRUE(ev.calls().empty());

  EXPECT_EQ(text(ev.call("inRange", {intV(2)})), "In(2)");
  // a failing case deep in a non-tail call ends the whole run
  EXPECT_EQ(text(ev.call("inRange", {intV(4)})), "no alternative");
  // The entry is the call of pick on the empty list, reached because 4 fails the upper bound.
  ASSERT_EQ(ev.calls().size(), 1u);
  EXPECT_FALSE(ev.calls()[0].tail);
}

TEST(GenEval, FaultsOfTheTestAreNoResults) {
  Evaluator ev(program);
  EXPECT_THROW(ev.call("nothing", {}), std::logic_error);
  EXPECT_THROW(ev.call("count", {ints({})}), std::logic_error);
  // The list needs an element: on an empty one count would return the accumulator without adding
  // to it.
  EXPECT_THROW(ev.call("count", {ints({1}), boolV(true)}), std::logic_error);
  EXPECT_THROW(ev.call("twice", {intV(1), intV(1)}), std::logic_error);
}

}  // namespace

}  // namespace gen_eval_test
