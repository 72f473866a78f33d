#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "trafos/translate.h"
#include "tree_builder.h"

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;
using AbsSyn::mkExp;
using Typing::TEnv;

namespace {

ExpP typed(ExpP e, TypeP t) { return AbsSyn::setAType(e, t); }
AbsSyn::Annots typedAt(TypeP t, int64_t line = 0, int64_t column = 0) {
  return AbsSyn::setAType(line ? tree::at(line, column) : AbsSyn::Annots(), t);
}

TypeP listInt() { return data("?list1int", {intTy()}); }

// The constant limit, the global function g, and typed names.
TEnv env0() {
  return TEnv()
      .insert("CONSTANTS", {{mkIdName("limit")}, arrow(data("?uunit"), intTy())})
      .insert("GLOBALS", {{mkIdName("g")}, intTy()})
      .insert("x", {{}, intTy()})
      .insert("n", {{}, natTy()})
      .insert("xs", {{}, listInt()})
      .insert("v", {{}, vec(3, intTy())})
      .insert("p", {{mkIdName("a")}, var("a")})
      .insert("g", {{}, arrow(intTy(), intTy())})
      .insert("h_fun", {{}, arrow(intTy(), intTy())})
      .insert("k", {{}, arrow(intTy(), intTy())});
}

// The result shown with its annotations, or the text of the stop.
std::string reduced(const TEnv& env, const ExpP& e) {
  std::string out;
  std::string error = fatalText([&] { out = ShowAnnot::ashow(Trafos::redDTExp(env, e)); });
  return error == "no error" ? out : error;
}

struct Case {
  std::string what;
  ExpP in;
  std::string out;
};

void expectCases(const TEnv& env, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    orvo::resetFreshNameCountersForTests();
    EXPECT_EQ(reduced(env, c.in), c.out) << c.what;
  }
}

ExpP x() { return typed(tree::id("x"), intTy()); }
ExpP limit() { return tree::id("limit"); }

TEST(RedDTExp, Dispatch) {
  TEnv env = env0();
  std::string limitCall = "glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Nothing>><<Nothing>>";
  expectCases(
      env,
      {
          {"ApE", typed(tree::ap("k", {limit()}), intTy()), "(k " + limitCall + ")<<Just int>>"},
          {"TupleE", typed(tree::tuple({x(), typed(tree::id("n"), natTy())}), tuple({intTy(), natTy()})),
           "?T2intnat x<<Just int>> n<<Just nat>><<Just (?tuple2intnat int nat)>>"},
          {"VectorE", mkExp(AbsSyn::VectorE{{x(), x(), x()}}, typedAt(vec(3, intTy()))),
           "glet ?z_1 = x<<Just int>>;?z_2 = x<<Just int>>;?z_3 = x<<Just int>> in ?V3_1int ?z_3<<Just int>> "
           "?z_2<<Just int>> ?z_1<<Just int>><<Just ?vector3_1int>><<Just ?vector3_1int>>"},
          {"BrackE", tree::brack(limit()), "(" + limitCall + ")<<Nothing>><<Rax5: Nothing>>"},
          {"CoerceE", mkExp(AbsSyn::CoerceE{x(), tree::mkType(AbsSyn::FloatT{0})}),
           "(intTofloat x<<Just int>>)<<Just float>>"},
          {"TypeE", tree::typed(limit(), tree::intT(), tree::at(1, 2)), limitCall},
          {"IdE of a constant", typed(limit(), intTy()),
           "glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just int>>"},
          {"IdE", x(), "x<<Just int>>"},
          {"IfE", mkExp(AbsSyn::IfE{tree::id("c"), x(), typed(limit(), intTy())}, typedAt(intTy())),
           "if c<<Nothing>> then x<<Just int>> else glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just "
           "int>><<Just int>>"},
          {"CaseE", tree::caseE(x(), {{tree::num(1), limit()}}, typedAt(intTy())),
           "case x<<Just int>> of\n1<<Just int>> -> " + limitCall + "\n<<Just int>>"},
          {"LetE", tree::let({tree::fun0("y", typed(limit(), intTy()))}, typed(tree::id("y"), intTy())),
           "let y = glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just int>> in y<<Just int>><<Nothing>>"},
          {"GLetE", tree::glet({tree::fun0("y", typed(limit(), intTy()))}, typed(tree::id("y"), intTy())),
           "glet y = glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just int>> in y<<Just int>><<Nothing>>"},
          {"ApETC", tree::apTC("k", 1, 2, {limit()}, typedAt(intTy())), "(@TC@ k 1 2 " + limitCall + ")<<Just int>>"},
          {"ConstrE", tree::constr("Just", {limit()}), "Just " + limitCall + "<<Nothing>>"},
          {"EVectorE", mkExp(AbsSyn::EVectorE{0, {x()}}),
           "PANIC: redDT: unexpected expression: <<x >> ' (37) noone expects the Spanish Inquisition!"},
          {"ETupleE", mkExp(AbsSyn::ETupleE{{x()}}),
           "PANIC: redDT: unexpected expression: (x ) ' (38) noone expects the Spanish Inquisition!"},
          {"EListE", tree::elist({x()}),
           "PANIC: redDT: unexpected expression: [x<<Just int>>]<<Nothing>>' (39) noone expects the Spanish "
           "Inquisition!"},
          {"EConstrE", mkExp(AbsSyn::EConstrE{"Just", {x()}}),
           "PANIC: redDT: unexpected expression: Just x  ' (41) noone expects the Spanish Inquisition!"},
      });
}

// glet ?k_n = ?T0 in limit ?k_n: the constant limit called.
ExpP limitCall(int n) {
  std::string k = "?k_" + std::to_string(n);
  return tree::glet({tree::fun0(k, tree::constr("?T0", {}))}, tree::ap("limit", {tree::id(k)}));
}

// The forms rebuilt field by field reduce exactly their expression fields,
// and give back the very node when nothing changes.
TEST(RedDTExp, RebuiltForms) {
  TEnv env = env0();
  using Make = ExpP (*)(ExpP);
  struct Rebuilt {
    std::string what;
    Make make;
  };
  for (const Rebuilt& r : std::vector<Rebuilt>{
           {"BrackE", [](ExpP c) { return tree::brack(c); }},
           {"RaiseE", [](ExpP c) { return tree::raise("E", c); }},
           {"ProfileE", [](ExpP c) { return tree::profile(c); }},
           {"TraceE first", [](ExpP c) { return tree::trace(c, x()); }},
           {"TraceE second", [](ExpP c) { return tree::trace(x(), c); }},
           {"VerifyE", [](ExpP c) { return tree::verify(c); }},
           {"WithinE first", [](ExpP c) { return tree::within(c, x(), "E"); }},
           {"WithinE second", [](ExpP c) { return tree::within(x(), c, "E"); }},
           {"MacroE", [](ExpP c) { return tree::macroE(c); }},
           {"FnE pattern", [](ExpP c) { return tree::fn({{{x(), c}, x()}}); }},
           {"FnE body", [](ExpP c) { return tree::fn({{{x()}, c}}); }},
       }) {
    orvo::resetFreshNameCountersForTests();
    ExpP in = r.make(limit());
    ExpP out = Trafos::redDTExp(env, in);
    EXPECT_EQ(*out, *r.make(limitCall(1))) << r.what;
    ExpP same = r.make(x());
    EXPECT_EQ(Trafos::redDTExp(env, same).get(), same.get()) << r.what;
  }
}

// Returned as the very node, their annotations not reduced, a constant
// inside not called.
TEST(RedDTExp, UnchangedForms) {
  TEnv env = env0();
  AbsSyn::Annots listTyped = typedAt(list(intTy()));
  for (const ExpP& e : std::vector<ExpP>{
           tree::asE("a", limit()),
           mkExp(AbsSyn::BoolE{true}, listTyped),
           mkExp(AbsSyn::CharE{U'c'}),
           mkExp(AbsSyn::FloatE{1.5}),
           mkExp(AbsSyn::IntE{3}, listTyped),
           tree::nat(4),
           mkExp(AbsSyn::WordE{5}),
           mkExp(AbsSyn::StringE{"s"}),
           mkExp(AbsSyn::TimeE{{3, "ms"}}),
           mkExp(AbsSyn::SpaceE{AbsSyn::Amount{1, "B"}, AbsSyn::Amount{2, "B"}}),
           mkExp(AbsSyn::ConsumeE{}),
           mkExp(AbsSyn::NoMatchE{}),
           mkExp(AbsSyn::WildE{}, listTyped),
           mkExp(AbsSyn::MIdE{{"m", limit()}}),
           mkExp(AbsSyn::UndefE{}),
           mkExp(AbsSyn::InStreamE{"in"}),
           mkExp(AbsSyn::OutStreamE{std::string("out"), std::string("x")}),
       })
    EXPECT_EQ(Trafos::redDTExp(env, e).get(), e.get()) << AbsSyn::fromEnum(*e);
}

}  // namespace
