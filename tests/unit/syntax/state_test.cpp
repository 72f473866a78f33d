// The state is process-wide and never reset; each test runs in a process of
// its own under ctest, and the tests also hold when run in file order in one
// process (the debug switch is turned on last).
#include "syntax/state.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "syntax/type_ops.h"

namespace state_test {

using namespace orvo;
using namespace TypeDefs;
using orvotest::fatalText;

namespace {

// A switch yields its argument once its flag is set and false before that. The flags cannot be
// cleared here, so the checks for false with a true argument must come before the setters.
TEST(State, SwitchesNeedTheirFlag) {
  EXPECT_FALSE(hacksSwitch(true));
  EXPECT_FALSE(experimentalSwitch(true));
  EXPECT_FALSE(vecdefHackSwitch(true));
  setHacksSwitch();
  setExperimentalSwitch();
  setVecdefHackSwitch();
  EXPECT_TRUE(hacksSwitch(true));
  EXPECT_TRUE(experimentalSwitch(true));
  EXPECT_TRUE(vecdefHackSwitch(true));
  EXPECT_FALSE(hacksSwitch(false));
  EXPECT_FALSE(experimentalSwitch(false));
  EXPECT_FALSE(vecdefHackSwitch(false));
}

TEST(State, Substitutions) {
  // This holds only while nothing in the process has stored a substitution, so a test that adds
  // bindings cannot be placed before this one.
  EXPECT_EQ(get_tsubst(1), emptySubst());
  EXPECT_EQ(fatalText([] { get_tsubst(0); }), "PANIC: get_tsubst: unexpected argument 0");
  TName a = mkIdName("a");
  TSubst s = envSingleton(a, intTy());
  set_tsubst(s);
  EXPECT_EQ(get_tsubst(1), s);
  EXPECT_EQ(applyTsubst(mkTarrow(mkTvar(a), mkTvar(a))), mkTarrow(intTy(), intTy()));
  // Adding a binding for a name already present replaces it: a went in as int and comes out below
  // as bool, with no second entry.
  addToTsubst(a, boolTy());
  addToTsubst(mkSymName(1), charTy());
  EXPECT_EQ(envToList(get_tsubst(2)), (EnvList<TName, TypeP>{{a, boolTy()}, {mkSymName(1), charTy()}}));
  // The final substitution is held apart from the working one. Here a stays a variable although
  // the working one maps it to bool, and after setFinalSubst the two give nat and bool for the
  // same variable.
  EXPECT_EQ(applyFinalSubst(mkTvar(a)), mkTvar(a));
  setFinalSubst(envSingleton(a, natTy()));
  EXPECT_EQ(applyFinalSubst(mkTvar(a)), natTy());
  EXPECT_EQ(applyTsubst(mkTvar(a)), boolTy());
}

TEST(State, FreshNames) {
  // Puts the counters back to their start, so the exact numbers below do not depend on names made
  // earlier in the process.
  resetFreshNameCountersForTests();
  EXPECT_EQ(mkGenName("v"), "?v_1");
  EXPECT_EQ(mkGenName("?v"), "?v_2");
  EXPECT_EQ(mkGenName("??v"), "??v_3");
  // A question mark is put in front only when the name lacks one, so "v" and "?v" differ in their
  // number alone, and an empty name is still accepted. gen_sym, by contrast, panics on an empty
  // name.
  EXPECT_EQ(mkGenName(""), "?_4");
  EXPECT_EQ(gen_sym("a"), mkSymName(1));  // a counter of its own
  EXPECT_EQ(gen_sym("b"), mkSymName(2));
  EXPECT_EQ(fatalText([] { gen_sym(""); }), "PANIC: gen_sym: illegal input: ");
  // The rejected call used up no number: the symbols go from 2 to 3.
  EXPECT_EQ(gen_sym("c"), mkSymName(3));
  EXPECT_EQ(mkGenName("tmp"), "?tmp_5");
}

TEST(State, LiftedFunctionsAndGroups) {
  EXPECT_FALSE(withLiftedFcts("f"));
  setLiftedFcts({"f"});
  EXPECT_TRUE(withLiftedFcts("f"));
  EXPECT_FALSE(withLiftedFcts("F"));
  EXPECT_FALSE(withLiftedFcts("f "));
  EXPECT_TRUE(getSCCs(true).empty());
  setSCCs({{AbsSyn::noDecl()}});
  EXPECT_EQ(getSCCs(true).size(), 1u);
  // The argument acts as a permission: false is fatal even though groups have been stored.
  EXPECT_EQ(fatalText([] { getSCCs(false); }), "illegal use of the process-wide variable zop_SCCs_GLOBAL");
}

TEST(State, TraceOnlyWithDebugSwitch) {
  bool built = false;
  // Records whether the message was ever built, since callers count on an expensive message
  // costing nothing while tracing is off.
  auto message = [&] {
    built = true;
    return std::string("x");
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(debugTrace(message, 5), 5);
  addToTsubst(mkIdName("q"), intTy());
  setFinalSubst(emptySubst());
  setLiftedFcts({});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(built);

  // Nothing here turns the switch off again, so the checks for silence have to come first.
  setDebugSwitch();
  testing::internal::CaptureStderr();
  EXPECT_EQ(debugTrace(message, 5), 5);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "x\n");
  EXPECT_TRUE(built);

  built = false;
  testing::internal::CaptureStderr();
  // noTrace stays silent and leaves the message unbuilt even with the debug switch on.
  EXPECT_EQ(noTrace(message, std::string("v")), "v");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(built);

  testing::internal::CaptureStderr();
  addToTsubst(mkSymName(3), mkTarrow(intTy(), boolTy()));
  addToTsubst(mkIdName("a\""), intTy());
  setFinalSubst(emptySubst());
  setLiftedFcts({"f", "a\"b"});
  // The text is compared exactly, including the blank before the line end in the first three
  // messages. Names are printed as quoted strings with escapes, so a quote inside a name appears
  // as \".
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- adding to tsubst: Sym 3 |-> int->bool \n"
            "-- adding to tsubst: Id \"a\\\"\" |-> int \n"
            "-- setting finalsubst \n"
            "-- setting list of lifted fcts to [\"f\",\"a\\\"b\"]\n");
}

}  // namespace

}  // namespace state_test
