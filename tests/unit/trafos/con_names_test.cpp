/*
 * Checks the helpers that build names and declarations for the normal form: constructor names made
 * from a base and types, wire patterns, the wire types of a box's parameters, plain functions
 * turned into FunD0 and the program name kept in the type environment. Most tests run a table of
 * inputs against expected trees and then compare the stop or warning text for inputs outside the
 * table. The wire pattern cases share one fresh name counter, so their order is part of what they
 * expect.
 */
#include "normal_form/con_names.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "normal_form/fun_d0.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "trafo_state/generated_unions.h"
#include "tree_builder.h"

namespace con_names_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;

namespace {

TEST(TrafosMkConName, Table) {
  // A name is the base, the number of types and then the types' own names. No types gives ?W0, and
  // a size beside an int gives ?W1int, with 1 and not 2, as sizes are left out before counting.
  EXPECT_EQ(Trafos::mkConName("?W", {}), "?W0");
  // Sizes do not count.
  EXPECT_EQ(Trafos::mkConName("?W", {sz(3), intTy()}), "?W1int");
  EXPECT_EQ(Trafos::mkConName("?C", {list(natTy())}), "?C1list1nat");
  // A type variable does not stop the naming: it goes into the name as t3 and a message is
  // written. The output is captured to check that message.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Trafos::mkConName("?W", {fresh(3)}), "?W1t3");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- sort-of-PANIC: mkConName: found ty-var when building ConName with base '?W' and types t3\n");
}

TEST(TranslateWirePat, Table) {
  // The numbers run on through the table: the first two patterns take 1 and 2, and the wildcard
  // takes 3 from the same counter. Adding or moving a case that draws a name changes the names
  // expected after it.
  orvo::resetFreshNameCountersForTests();
  TypeP wireInt = data("?wire1int", {intTy()});
  // The position of the pattern, 2:5, has to survive, with the wire type added beside it.
  AbsSyn::Annots typed = AbsSyn::setAType(tree::at(2, 5), wireInt);
  // A ?NOVAL1int with a type annotation is returned as it is, while the same constructor without
  // one is wrapped in ?W1int like an ordinary pattern.
  AbsSyn::ExpP typedNoval = AbsSyn::setAType(tree::constr("?NOVAL1int", {}), intTy());
  AbsSyn::ExpP untypedNoval = tree::constr("?NOVAL1int", {});
  struct Case {
    AbsSyn::ExpP in, out;
  };
  for (const Case& c : std::vector<Case>{
           {AbsSyn::mkExp(AbsSyn::ConsumeE{}, tree::at(2, 5)), AbsSyn::mkExp(AbsSyn::IdE{"?_consume_1"}, typed)},
           {AbsSyn::mkExp(AbsSyn::ConsumeE{}, tree::at(2, 5)), AbsSyn::mkExp(AbsSyn::IdE{"?_consume_2"}, typed)},
           {AbsSyn::mkExp(AbsSyn::WildE{}, tree::at(2, 5)), AbsSyn::mkExp(AbsSyn::IdE{"?_wild_3"}, typed)},
           {AbsSyn::mkExp(AbsSyn::NoMatchE{}, tree::at(2, 5)), AbsSyn::mkExp(AbsSyn::ConstrE{"?NOVAL1int", {}}, typed)},
           {typedNoval, typedNoval},
           {untypedNoval,
            AbsSyn::mkExp(AbsSyn::ConstrE{"?W1int", {untypedNoval}}, AbsSyn::setAType(AbsSyn::Annots(), wireInt))},
           {tree::id("x"),
            AbsSyn::mkExp(AbsSyn::ConstrE{"?W1int", {tree::id("x")}}, AbsSyn::setAType(AbsSyn::Annots(), wireInt))},
           // The wire variables the pattern translation made.
           {AbsSyn::mkExp(AbsSyn::IdE{"?_wild_7"}, typed), AbsSyn::mkExp(AbsSyn::IdE{"?_wild_7"}, typed)},
           {AbsSyn::mkExp(AbsSyn::IdE{"?_consume_8"}, typed), AbsSyn::mkExp(AbsSyn::IdE{"?_consume_8"}, typed)},
       }) {
    AbsSyn::ExpP got = Trafos::translateWirePat(intTy(), c.in);
    EXPECT_EQ(got, c.out) << ShowAnnot::ashow(got);
    // Equality of expressions does not look at annotations, so the types and positions need this
    // comparison of their own. It covers the top node only.
    EXPECT_EQ(got->annots, c.out->annots) << ShowAnnot::ashow(got);
  }
}

TEST(WireTysOfPair, OnePairPerName) {
  // x and y are declared in one group with one type, but each must get its own pair, with the box
  // name in front: b.x and b.y.
  auto [ins, outs] = Trafos::wireTysOfPair("b", {{{{"x", "y"}, tree::listT(tree::intT())}}, {{{"o"}, tree::intT()}}});
  ASSERT_EQ(ins.size(), 2u);
  EXPECT_EQ(ins[0].first, std::vector<std::string>{"b.x"});
  EXPECT_EQ(ins[1].first, std::vector<std::string>{"b.y"});
  EXPECT_EQ(ShowAnnot::show(ins[0].second), ShowAnnot::show(ins[1].second));
  // The type is put into a declaration only to get it displayed.
  EXPECT_EQ(ShowAnnot::ashow(tree::typeD("T", ins[0].second)), "type T = ?wire1list1int ?list1int int 32");
  EXPECT_EQ(outs.size(), 1u);
}

TEST(FunD2FunD0, Table) {
  AbsSyn::ExpP e1 = tree::num(1), e2 = tree::num(2);
  AbsSyn::DeclP withParams = tree::fun("f", {tree::id("x")}, e1), sig = tree::funType("f", tree::intT());
  struct Case {
    AbsSyn::DeclP in, out;
  };
  // Only a function without parameters changes. One with a parameter and a bare signature come
  // back as they were.
  for (const Case& c : std::vector<Case>{{tree::fun("f", {}, e1), tree::fun0("f", e1)},
                                         {withParams, withParams},
                                         {tree::mfun("f", {{{}, e1}}), tree::fun0("f", e1)},
                                         {sig, sig}})
    EXPECT_EQ(Trafos::funD2funD0(c.in), c.out);
  // An MFunD is accepted only with exactly one clause and no patterns in it. Two clauses, no
  // clause at all or a clause with a pattern each stop.
  for (const AbsSyn::DeclP& d :
       {tree::mfun("f", {{{}, e1}, {{}, e2}}), tree::mfun("f", {}), tree::mfun("f", {{{tree::id("x")}, e1}})})
    EXPECT_EQ(fatalText([&] { Trafos::funD2funD0(d); }), "PANIC: funD2funD0: unexpected MFunD: " + ShowAnnot::ashow(d));
  // The accepted MFunD still causes a warning, even though its conversion succeeds.
  tcterms::expectTrace(
      [&] {
        Trafos::funD2funD0(tree::mfun("f", {{{}, e1}}));
      },
      "WARNING: found MFunD (bad!) with empty pattern-list (good!) in let bindings; changing into a "
      "FunD0: \n");
}

TEST(SetNameInTE, KeepsTheFirstName) {
  // The second call finds the key NAME already taken and leaves main in place. The program name is
  // stored as a type constructor, which lets it live in an environment of types.
  Typing::TEnv te = Trafos::setNameInTE(Trafos::setNameInTE({}, "main"), "other");
  EXPECT_EQ(te.size(), 1u);
  EXPECT_EQ(*te.find("NAME"), (Typing::TypeScheme{{}, data("main")}));
}

}  // namespace

}  // namespace con_names_test
