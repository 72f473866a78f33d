// Boxing is linear in the program: a let whose bindings the requests reach
// one iteration after another, a let whose tuple body asks for nearly every
// binding at once, and a program of many lifted functions.
#include <gtest/gtest.h>

#include "boxify_fixture.h"
#include "cpu_time.h"

namespace boxify_scale_test {

using namespace boxtest;
namespace t = orvotest::tree;

namespace {

std::string name(int i) { return "?f_" + std::to_string(i); }

// ?f_0 = u; ?f_i = ?f_(i-1): each binding boxed asks for the one before.
double chainSeconds(int n) {
  AbsSyn::Decls bs{t::fun0(name(0), var("u", I))};
  for (int i = 1; i < n; ++i) bs.push_back(t::fun0(name(i), var(name(i - 1), I)));
  const ExpP e = typed(t::let(bs, var(name(n - 1), I)), I);
  return orvotest::bestSeconds([&] {
    LiftRequests out;
    Trafos::boxifyExp(envOf({}), wireInt, e, out);
  });
}

// x_i = u, and the body the tuple of them all under their bundle: one
// iteration serves every request.
double tupleSeconds(int n) {
  AbsSyn::Decls bs;
  AbsSyn::Exps xs;
  std::vector<TypeP> ts(n, I);
  for (int i = 0; i < n; ++i) {
    bs.push_back(t::fun0("x" + std::to_string(i), var("u", I)));
    xs.push_back(var("x" + std::to_string(i), I));
  }
  const ExpP e = typed(t::let(bs, typed(t::tuple(xs), tuple(ts))), tuple(ts));
  const TypeP bundle = Trafos::bundleTyOfList(ts);
  return orvotest::bestSeconds([&] {
    LiftRequests out;
    Trafos::boxifyExp(envOf({}), bundle, e, out);
  });
}

// f_i x = g x, each marked to be lifted to the bundle of int.
double programSeconds(int n) {
  std::vector<std::pair<std::string, TypeP>> entries{{"g", arrow(I, I)}};
  AbsSyn::AModule program{"m", {}};
  for (int i = 0; i < n; ++i) {
    const std::string f = "f" + std::to_string(i);
    entries.emplace_back(f, arrow(I, I));
    program.decls.push_back(
        t::fun(f, {t::id("x")}, AbsSyn::setAFunProp(typed(t::ap("g", {var("x", I)}), I), bundleInt)));
  }
  const TEnv env = envOf(entries);
  return orvotest::bestSeconds([&] { EXPECT_EQ(Trafos::boxify(env, std::nullopt, program).second.size(), size_t(n)); });
}

}  // namespace

TEST(BoxifyScale, ALetServedOneBindingAnIteration) { EXPECT_TRUE(orvotest::linearFromAQuarter(chainSeconds, 20000)); }
TEST(BoxifyScale, ALetServedAtOnce) { EXPECT_TRUE(orvotest::linearFromAQuarter(tupleSeconds, 20000)); }
TEST(BoxifyScale, AProgramOfLiftedFunctions) { EXPECT_TRUE(orvotest::linearFromAQuarter(programSeconds, 20000)); }

}  // namespace boxify_scale_test
