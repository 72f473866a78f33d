// Lifting of pattern-matching functions and box bodies: the generated
// parameters and case variables with the maxVars count, the merged case
// chains, the box's one rule over its argument bundle, and the stops.
#include <gtest/gtest.h>

#include "boxify_fixture.h"
#include "fatal_text.h"

namespace boxify_lift_test {

using namespace boxtest;
namespace t = orvotest::tree;
using AbsSyn::Clause;

namespace {

// The function's type arrives inside FunctionKind, so these cases need no entry for f in the
// environment and can leave it empty.
std::pair<DeclP, LiftRequests> liftFun(const std::string& f, const TypeP& ty, const std::vector<Clause>& cs,
                                       const TEnv& env = TEnv()) {
  return Trafos::liftAllPatts(env, f, Trafos::FunctionKind{ty}, cs);
}
// BoxKind carries no type, so liftAllPatts looks b up in env. The name must be there with an arrow
// type whose domain is a tuple, or the call stops.
std::pair<DeclP, LiftRequests> liftBox(const TEnv& env, const std::string& b, const std::vector<Clause>& cs) {
  return Trafos::liftAllPatts(env, b, Trafos::BoxKind{}, cs);
}
// std::get throws std::bad_variant_access on another kind of node, so a result of the wrong shape
// fails the test at once. The references returned here and by caseOf point into the node and last
// only as long as something holds it.
const AbsSyn::FunD& funOf(const DeclP& d) { return std::get<AbsSyn::FunD>(d->v); }
const AbsSyn::CaseE& caseOf(const ExpP& e) { return std::get<AbsSyn::CaseE>(e->v); }
std::string headName(const ExpP& e) { return std::get<AbsSyn::IdE>(caseOf(e).scrutinee->v).name; }
std::vector<std::string> paramNames(const DeclP& d) {
  std::vector<std::string> out;
  for (const ExpP& p : funOf(d).params) out.push_back(std::get<AbsSyn::IdE>(p->v).name);
  return out;
}

const TypeP pairT = tuple({I, I});
// The two-component domain becomes the argument bundle ?bundle2intint. The range stays a tuple
// although it has one component, which is why calls in result position are requested at
// ?bundle1int and not at plain int.
const TypeP boxTy = arrow(tuple({I, I}), tuple({I}));

}  // namespace

// Each clause first becomes a chain with one case per parameter, then the chains are merged at the
// outermost case only. The result has two outer rules, x and 0, and each keeps its own inner case
// on the second parameter instead of sharing one.
TEST(LiftAllPatts, Functions) {
  // f x (y, z) = x; f 0 w = w: counts 3 and 1.
  auto [f, requests] = liftFun("f", arrow(I, arrow(pairT, I)),
                               {{{t::id("x"), t::tuple({t::id("y"), t::id("z")})}, var("x", I)},
                                {{t::num(0), t::id("w")}, var("w", I)}});
  EXPECT_TRUE(requests.empty());
  // A parameter's number is 10 plus its position, so the first is 11 and the second 12.
  EXPECT_EQ(paramNames(f), (std::vector<std::string>{"?f_arg_11", "?f_arg_12"}));
  const ExpP& body = funOf(f).body;
  EXPECT_EQ(headName(body), "?f_arg_11_3_I_am_a_lifted_Case");
  // The count is the maximum over the clauses, not the sum: the first binds x, y and z, the second
  // only w, so 3 is kept. It stands both in the scrutinee's name and in its annotation, and the
  // two must agree.
  EXPECT_EQ(AbsSyn::getAMaxVars(caseOf(body).scrutinee), 3);
  ASSERT_EQ(caseOf(body).rules.size(), 2u);
  for (const auto& [p, inner] : caseOf(body).rules) {
    // The inner scrutinee has no count, which leaves two underscores side by side in its name
    // where the number would stand.
    EXPECT_EQ(headName(inner), "?f_arg_12__I_am_a_lifted_Case");
    EXPECT_FALSE(AbsSyn::firstAnnot<AbsSyn::AMaxVars>(caseOf(inner).scrutinee->annots));
  }
  EXPECT_EQ(ShowAnnot::ashow(f),
            "f ?f_arg_11<<Just int>> ?f_arg_12<<Just (?tuple2intint int int)>> = case "
            "?f_arg_11_3_I_am_a_lifted_Case<<Just int>> of\n"
            "x<<Just int>> -> case ?f_arg_12__I_am_a_lifted_Case<<Just (?tuple2intint int int)>> of\n"
            "?T2intint y<<Just int>> z<<Just int>><<Just (?tuple2intint int int)>> -> x<<Just int>>\n"
            "<<Just int>>\n|\n"
            "0<<Just int>> -> case ?f_arg_12__I_am_a_lifted_Case<<Just (?tuple2intint int int)>> of\n"
            "w<<Just (?tuple2intint int int)>> -> w<<Just int>>\n<<Just int>>\n<<Just int>>");
}

// Edge cases where the number of patterns and the number of arrows differ, or where there is just
// one clause. The patterns may be too many or too few without a stop, but the count is taken
// before surplus ones are dropped: g x y at int->int shows 2 although only x is matched.
TEST(LiftAllPatts, FunctionShapes) {
  struct Case {
    const char* what;
    std::string name;
    TypeP type;
    std::vector<Clause> clauses;
    std::string shown;
  };
  const TypeP i2 = arrow(I, arrow(I, I));
  // The right-hand sides are numbers without a type, hence 2<<Nothing>>, while the int on the
  // surrounding case is derived from the function's type.
  for (const Case& c : std::vector<Case>{
           {"a single clause: its chain, no merge, a count of 0", "g", arrow(I, I), {{{t::num(1)}, t::num(2)}},
            "g ?g_arg_11<<Just int>> = case ?g_arg_11_0_I_am_a_lifted_Case<<Just int>> of\n1<<Just int>> -> 2<<Nothing>>\n"
            "<<Just int>>"},
           {"leading question marks dropped", "??g", arrow(I, I), {{{t::id("x")}, t::num(2)}},
            "??g ?g_arg_11<<Just int>> = case ?g_arg_11_1_I_am_a_lifted_Case<<Just int>> of\nx<<Just int>> -> 2<<Nothing>>\n"
            "<<Just int>>"},
           {"surplus patterns dropped", "g", arrow(I, I), {{{t::id("x"), t::id("y")}, t::num(2)}},
            "g ?g_arg_11<<Just int>> = case ?g_arg_11_2_I_am_a_lifted_Case<<Just int>> of\nx<<Just int>> -> 2<<Nothing>>\n"
            "<<Just int>>"},
           {"fewer patterns: a shorter chain", "g", i2, {{{t::id("x")}, t::num(2)}},
            "g ?g_arg_11<<Just int>> ?g_arg_12<<Just int>> = case ?g_arg_11_1_I_am_a_lifted_Case<<Just int>> of\n"
            "x<<Just int>> -> 2<<Nothing>>\n<<Just int>>"},
           {"a type that is no arrow: no parameters, the right-hand side", "k", I, {{{}, t::num(2)}}, "k  = 2<<Nothing>>"},
       }) {
    // Starting the counters afresh keeps a case's text independent of the cases run before it.
    orvo::resetFreshNameCountersForTests();
    EXPECT_EQ(ShowAnnot::ashow(liftFun(c.name, c.type, c.clauses).first), c.shown) << c.what;
  }
}

TEST(LiftAllPatts, TheCountFollowsTheParameterName) {
  // Parameters 11 and 111 (the 101st) end in "11": both carry the count.
  std::vector<TypeP> args(101, I);
  AbsSyn::Exps patterns;
  for (int k = 0; k < 101; ++k) patterns.push_back(t::id("x" + std::to_string(k)));
  auto [f, requests] = liftFun("f", mkArrowTy(args, I), {{patterns, t::num(0)}});
  ExpP e = funOf(f).body;
  std::vector<std::pair<std::string, int64_t>> counted;
  // Each step goes down to the right-hand side of the only rule, one parameter further. After the
  // last step e is the number 0 and no longer a case, so the bound of 101 must match the number of
  // patterns or caseOf would throw.
  for (int k = 1; k <= 101; ++k, e = caseOf(e).rules[0].second)
    if (AbsSyn::firstAnnot<AbsSyn::AMaxVars>(caseOf(e).scrutinee->annots))
      counted.emplace_back(headName(e), AbsSyn::getAMaxVars(caseOf(e).scrutinee));
  EXPECT_EQ(counted, (std::vector<std::pair<std::string, int64_t>>{{"?f_arg_11_101_I_am_a_lifted_Case", 101},
                                                                    {"?f_arg_111_101_I_am_a_lifted_Case", 101}}));
  // Index 89 is the 90th parameter, numbered 10 + 90 = 100. It does not end in 11 and so is not
  // among the counted ones.
  EXPECT_EQ(paramNames(f)[89], "?f_arg_100");
}

// The box keeps a single outer rule with an undefined pattern, and its own rules move into a case
// over ?_b_arg_00. Variables and literals are put under ?W1int because the bundle holds wires. The
// wildcard stands for a whole wire instead, so it gets a fresh name at the wire type and no
// wrapper. The count 2 comes from x and y.
TEST(LiftAllPatts, Boxes) {
  TEnv env = envOf({{"b", boxTy}, {"??h", boxTy}, {"g", arrow(I, I)}});
  std::vector<Clause> rules = {{{t::id("x"), t::id("y")}, typed(t::ap("g", {var("x", I)}), I)},
                               {{t::num(0), t::mkExp(AbsSyn::WildE{})}, typed(t::ap("g", {t::num(2)}), I)}};
  auto [b, requests] = liftBox(env, "b", rules);
  EXPECT_EQ(ShowAnnot::ashow(b),
            "box b\n  in  ()\n  out () \nmatch\n?<<Just ?tuple0>> -> case ?_b_arg_00_2_I_am_a_box_Case<<Just "
            "(?bundle2intint int int)>> of\n"
            "?B2intint ?W1int x<<Just int>><<Just (?wire1int int)>> ?W1int y<<Just int>><<Just (?wire1int int)>>"
            "<<Just (?bundle2intint int int)>> -> (g_LIFTED x<<Just int>>)<<Just int>>\n|\n"
            "?B2intint ?W1int 0<<Just int>><<Just (?wire1int int)>> ?_wild_1<<Just (?wire1int int)>>"
            "<<Just (?bundle2intint int int)>> -> (g_LIFTED 2<<Nothing>>)<<Just int>>\n<<Just int>>\n"
            "<<Nothing>>");
  // Requests are appended per call and not merged: g is called once in each rule, so the same pair
  // appears twice.
  EXPECT_EQ(requests, (LiftRequests{{"g", bundleInt}, {"g", bundleInt}}));
  auto h = liftBox(env, "??h", {{{t::id("x"), t::id("y")}, var("x", I)}}).first;
  EXPECT_NE(ShowAnnot::ashow(h).find("case ?_h_arg_00_2_I_am_a_box_Case"), std::string::npos);
}

// Malformed input must end in a fatal stop. fatalText returns "no error" when nothing stops, which
// matches none of the messages, so a case that runs through also fails.
TEST(LiftAllPatts, Stops) {
  TEnv env = envOf({{"b", boxTy}, {"n", I}, {"s", arrow(I, I)}});
  const std::vector<Clause> two = {{{t::id("x"), t::id("y")}, t::num(1)}};
  // The position 3:4 sits on the right-hand side, not on the pattern, and the message quotes it.
  // The last case has the same mismatch without a position and shows ?:? instead.
  const std::vector<Clause> short_ = {{{t::id("x")}, t::num(1, t::at(3, 4))}};
  struct Case {
    std::function<void()> run;
    std::string message;
  };
  // The merge case differs from the single clause without patterns, which is accepted: with two
  // clauses, the one without patterns yields a bare 1, and there is no case to merge. Messages are
  // compared by prefix, so text after the quoted part is free to vary.
  for (const Case& c : std::vector<Case>{
           {[&] { liftFun("f", arrow(I, I), {}); }, "PANIC: liftAllPatts: found empty list of branches for 'f'"},
           {[&] { liftBox(env, "b", {}); }, "PANIC: liftAllPatts: found empty list of branches for 'b'"},
           {[&] { liftFun("f", arrow(I, I), {{{}, t::num(1)}, {{t::id("x")}, t::num(2)}}); },
            "mergeCasesShallow: trying to merge 2 non-Case Exps:\n 1"},
           {[&] { liftBox(env, "c", two); }, "PANIC : no type for box 'c'"},
           {[&] { liftBox(env, "n", two); }, "PANIC : weird (non-arrow) type for box 'n': int"},
           {[&] { liftBox(env, "s", two); },
            "PANIC: liftAllPatts: domain of box (or lifted fct) 's' is not a tuple: int ->int"},
           {[&] { liftBox(env, "b", short_); },
            "PANIC \"3:4\": liftAllPatts: different lengths of argument types and argument vars for box 'b':\n "
            "[int,int] vs\n [x<<Nothing>>]"},
           {[&] { liftBox(env, "b", {{{t::id("x")}, t::num(1)}}); },
            "PANIC \"?:?\": liftAllPatts: different lengths of argument types and argument vars for box 'b':\n "
            "[int,int] vs\n [x<<Nothing>>]"},
       })
    EXPECT_EQ(orvotest::fatalText(c.run).substr(0, c.message.size()), c.message);
}

// The switch is set inside the exit test's child process, so it does not stay on for later tests.
// The comparison reaches the parent as the exit code, and the trace is matched on standard error.
TEST(LiftAllPatts, DebugOnGivesTheSameResults) {
  TEnv env = envOf({{"b", boxTy}, {"f", arrow(I, I)}});
  const std::vector<Clause> rules = {{{t::id("x"), t::id("y")}, var("x", I)}};
  const std::vector<Clause> clauses = {{{t::id("x")}, var("x", I)}};
  auto shown = [&] {
    // Both runs must start from the same counters, or fresh names alone could make the texts
    // differ.
    orvo::resetFreshNameCountersForTests();
    std::string box = ShowAnnot::ashow(liftBox(env, "b", rules).first);
    return box + ShowAnnot::ashow(liftFun("f", arrow(I, I), clauses).first);
  };
  const std::string off = shown();
  // Without requests the box's trace has no list of functions to lift.
  EXPECT_EXIT(
      {
        orvo::setDebugSwitch();
        std::exit(shown() == off ? 0 : 1);
      },
      testing::ExitedWithCode(0),
      "##\\+\\+ liftAllPatts applied to box 'b' of type [^;\n]*\nBODY:x<<Nothing>> y<<Nothing>> -> x<<Just int>>\n");
}

}  // namespace boxify_lift_test
