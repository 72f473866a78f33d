// The road of one declaration through boxing, and boxed declarations as
// the resource-analysis text prints them.
#include <gtest/gtest.h>

#include "boxify_fixture.h"
#include "printer/doc.h"
#include "printer/pretty.h"

namespace boxify_road_test {

using namespace boxtest;
namespace t = orvotest::tree;

// Only the first clause's right-hand side carries the mark, yet it governs the whole function: the
// call of g in the second clause is lifted and requested at the bundle as well.
TEST(BoxifyRoad, AMarkedFunctionCallingAnother) {
  // f 0 = 1; f n = g n, marked to be lifted to the bundle of int.
  const AbsSyn::DeclP f =
      t::mfun("f", {{{t::num(0)}, AbsSyn::setAFunProp(typed(t::num(1), I), bundleInt)},
                    {{t::id("n")}, typed(t::ap("g", {var("n", I)}), I)}});
  const TEnv env = envOf({{"f", arrow(I, I)}, {"g", arrow(I, I)}});
  // boxify is called directly here, not through the fixture's run, so the counters have to be
  // reset by hand.
  orvo::resetFreshNameCountersForTests();
  auto [boxed, requests] = Trafos::boxify(env, std::nullopt, AbsSyn::AModule{"m", {f}});
  EXPECT_EQ(requests, (LiftRequests{{"g", bundleInt}}));
  const auto& fun = std::get<AbsSyn::FunD>(boxed.decls.at(0)->v);
  ASSERT_EQ(fun.params.size(), 1u);
  const auto& c = std::get<AbsSyn::CaseE>(fun.body->v);
  EXPECT_EQ(std::get<AbsSyn::IdE>(c.scrutinee->v).name, "?f_arg_11_1_I_am_a_lifted_Case");
  ASSERT_EQ(c.rules.size(), 2u);
  EXPECT_EQ(ShowAnnot::ashow(c.rules[1].second), "(g_LIFTED n<<Just int>>)<<Just int>>");
  // The mark has to survive on the new body, the merged case, since the clauses that held it are
  // gone.
  EXPECT_EQ(AbsSyn::getAFunProp(fun.body), std::optional<TypeP>(bundleInt));
}

// The printer shows the count and the parameter apart, without the long suffix of the scrutinee's
// name. The box binds x and y, giving 2; f binds x, y and z, giving 3.
TEST(BoxifyRoad, PrintedHeaders) {
  const TypeP boxTy = arrow(tuple({I, I}), tuple({I}));
  const TypeP fTy = arrow(I, arrow(tuple({I, I}), I));
  const TEnv env = envOf({{"b", boxTy}, {"f", fTy}});
  const AbsSyn::DeclP box = t::box("b", t::unfair({{t::tuple({t::id("x"), t::id("y")}), var("x", I)}}),
                                   {{{"x", "y"}, t::intT()}}, {{{"z"}, t::intT()}});
  // The mark is plain int, not a bundle, and it is still enough for the function to be headed as
  // lifted.
  const AbsSyn::DeclP f = t::fun("f", {t::id("x"), t::tuple({t::id("y"), t::id("z")})},
                                 AbsSyn::setAFunProp(var("x", I), I));
  orvo::resetFreshNameCountersForTests();
  auto [boxed, requests] = Trafos::boxify(env, std::nullopt, AbsSyn::AModule{"m", {box, f}});
  const std::string text = Pretty::renderDoc(Pretty::ppPrimeModule(env, boxed));
  EXPECT_NE(text.find("bcase 2 ?_b_arg_00  of"), std::string::npos) << text;
  EXPECT_NE(text.find("fcase 3 ?f_arg_11  of"), std::string::npos) << text;
  EXPECT_NE(text.find("## FUND (lifted) f"), std::string::npos) << text;
}

}  // namespace boxify_road_test
