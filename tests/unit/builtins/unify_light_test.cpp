/*
 * Checks the unification that turns a builtin's polymorphic type and an instance into a
 * substitution of type variables. It has two entries that must agree: unifyLightOutcome returns
 * either the substitution or a TcError, while unify_light returns the substitution or stops with
 * the error's text. With tracing on, each attempt first writes a line to stderr, which traceOf
 * collects.
 */
#include "builtins/unify_light.h"

#include "builtins/gen_frame.h"
#include "fixture.h"
#include "syntax/prim_env.h"

namespace unify_light_test {

using namespace builtinterms;
using Builtins::genGlobalEnv;
using Builtins::genTypeEnv;
using Builtins::unify_light;
using Builtins::unifyLightOutcome;

namespace {

const TypeP nthPoly = fn({fresh(0), intTy(), fresh(1)});
const TypeP nthAtList = fn({list(intTy()), intTy(), intTy()});

TEST(UnifyLight, SubstitutionOfThePolymorphicType) {
  EXPECT_EQ(substText(unify_light(genTypeEnv(), genGlobalEnv(), nthPoly, nthAtList)), "t0:=[int] t1:=int");
  auto outcome = unifyLightOutcome(genTypeEnv(), genGlobalEnv(), nthPoly, nthAtList);
  ASSERT_TRUE(std::holds_alternative<TSubst>(outcome));
  EXPECT_EQ(substText(std::get<TSubst>(outcome)), "t0:=[int] t1:=int");
}

TEST(UnifyLight, NoBindingLeaksAndTheEnvironmentsDoNotCount) {
  TSubst first = unify_light(genTypeEnv(), genGlobalEnv(), nthPoly, nthAtList);
  // This binds t0 and t1 to bool between two runs on the same nthPoly object. A binding kept in
  // the shared variables would make the next run fail or differ.
  unify_light(genTypeEnv(), genGlobalEnv(), nthPoly, fn({boolTy(), intTy(), boolTy()}));
  EXPECT_EQ(substText(unify_light(TEnv(), GlobalEnv(), nthPoly, nthAtList)), substText(first));
}

TEST(UnifyLight, TypesThatDoNotUnify) {
  // "@" at a float index: the checker's text, as the outcome or as the stop.
  const TypeP poly = orvo::envLookup(genTypeEnv(), "@")->type;
  const TypeP floatIndex = fn({vec(3, intTy()), floatTy(), intTy()});
  auto outcome = unifyLightOutcome(genTypeEnv(), genGlobalEnv(), poly, floatIndex);
  ASSERT_TRUE(std::holds_alternative<TcError>(outcome));
  std::string text = showTcError(std::get<TcError>(outcome));
  // rfind from position 0 tests for a prefix.
  EXPECT_EQ(text.rfind("tc (roundabout ", 0), 0u) << text;
  EXPECT_NE(text.find("): can't unify: "), std::string::npos) << text;
  EXPECT_EQ(fatalText([&] { unify_light(genTypeEnv(), genGlobalEnv(), poly, floatIndex); }), text);
  // Binding t0 to [t0] would make an endless type, so it stops.
  EXPECT_EQ(fatalText([] { unify_light(genTypeEnv(), genGlobalEnv(), fresh(0), list(fresh(0))); }),
            "tc: occur check failed: t0 in [t0]");
}

TEST(UnifyLight, TraceLineComesFirst) {
  EXPECT_EQ(traceOf([] {
              // Sizes 3 and 4 draw a warning and unification goes on, whereas int against bool is
              // fatal. Printing the fatal text to stderr puts it in the trace, in order.
              unify_light(genTypeEnv(), genGlobalEnv(), vec(3, intTy()), vec(4, intTy()));
              std::cerr << fatalText([] { unify_light(genTypeEnv(), genGlobalEnv(), intTy(), boolTy()); }) << "\n";
            }),
            "..%+ unify_light: trying to unify 'vector 3 of int' with 'vector 4 of int'\n"
            "-- WARNING: ignoring mis-matching sizes in unify 'Tcon TSIZE3 []' vs 'Tcon TSIZE4 []'\n"
            "..%+ unify_light: trying to unify 'int' with 'bool'\n"
            "tc (roundabout  mismatching constructor names or arg-list lengths): can't unify: int with bool\n");
}

TEST(UnifyLight, DebugOffWritesNothing) {
  testing::internal::CaptureStderr();
  unify_light(genTypeEnv(), genGlobalEnv(), nthPoly, nthAtList);
  // The failing pair is silent too: its error is in the returned outcome.
  unifyLightOutcome(genTypeEnv(), genGlobalEnv(), intTy(), boolTy());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

}  // namespace unify_light_test
