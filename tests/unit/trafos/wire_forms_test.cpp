/*
 * Checks the rewriting of single expressions into constructor form and the tests on wire and tuple
 * types. The rewriting looks at one expression: applications and identifiers that name
 * constructors become constructor expressions, a no-match becomes the ?NOVAL constructor of its
 * type, and other forms come back unchanged.
 */
#include "trafo_state/wire_forms.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "syntax/annotations.h"
#include "trafo_state/generated_unions.h"
#include "tree_builder.h"

namespace wire_forms_test {

using namespace typeterms;
using namespace TraMonad;
using orvotest::fatalText;
namespace tree = orvotest::tree;

namespace {

// The position 3:4 is fixed because the panic messages quote it; without t the expression carries
// no type.
AbsSyn::ExpP noMatch(std::optional<TypeP> t) {
  AbsSyn::ExpP e = AbsSyn::mkExp(AbsSyn::NoMatchE{}, tree::at(3, 4));
  return t ? AbsSyn::setAType(e, *t) : e;
}

TEST(WireForms, ConvertWireNoval) {
  AbsSyn::Annots typed = AbsSyn::setAType(tree::at(1, 2), intTy());
  struct Case {
    AbsSyn::ExpP in, out;
  };
  // Names starting with a small letter, a digit or a symbol are not constructors, so these three
  // must come back as they are.
  AbsSyn::ExpP lower = tree::ap("f", {tree::num(1)}), digit = tree::ap("1f", {}), symbol = tree::ap("+", {});
  AbsSyn::ExpP wild = AbsSyn::mkExp(AbsSyn::WildE{}), consume = AbsSyn::mkExp(AbsSyn::ConsumeE{});
  // Expected for a no-match typed int as well as for one typed wire of int: the constructor is
  // named after the carried type, and the result is typed as a wire over it.
  AbsSyn::ExpP noval =
      AbsSyn::mkExp(AbsSyn::ConstrE{"?NOVAL1int", {}}, AbsSyn::setAType(tree::at(3, 4), wireTyOver(intTy())));
  for (const Case& c : std::vector<Case>{
           {lower, lower},
           {digit, digit},
           {symbol, symbol},
           {tree::id("x"), tree::id("x")},
           {wild, wild},
           {consume, consume},
           {tree::ap("Just", {tree::num(1)}, typed), AbsSyn::mkExp(AbsSyn::ConstrE{"Just", {tree::num(1)}}, typed)},
           {tree::id("Nil", typed), AbsSyn::mkExp(AbsSyn::ConstrE{"Nil", {}}, typed)},
           {noMatch(wireTyOver(intTy())), noval},
           {noMatch(intTy()), noval},
       }) {
    AbsSyn::ExpP got = convertWireNoval(c.in);
    EXPECT_EQ(got, c.out);
    // Type and position must survive the rewriting, so the annotations are compared in addition to
    // the expression.
    EXPECT_EQ(got->annots, c.out->annots);
  }
  EXPECT_EQ(fatalText([] { convertWireNoval(noMatch(std::nullopt)); }), "convertWireNoval: PANIC: \"3:4\"");
  // A wire type without an argument does not say what it carries, so no ?NOVAL name can be formed.
  // unwrapWireTy, tested below, returns that same type unchanged instead.
  EXPECT_EQ(fatalText([] { convertWireNoval(noMatch(data("?wire1int"))); }),
            "convertWireNoval: PANIC: wire type without carried type at \"3:4\"");
}

TEST(WireForms, TypeTests) {
  EXPECT_EQ(unwrapWireTy(wireTyOver(list(intTy()))), list(intTy()));
  EXPECT_EQ(unwrapWireTy(list(intTy())), list(intTy()));
  EXPECT_EQ(unwrapWireTy(data("?wire1int")), data("?wire1int"));
  struct Case {
    TypeP t;
    bool tuple;
  };
  // A data type counts by its name, which must start with ?tuple; the arguments may be missing.
  // The plain name "tuple" does not count.
  for (const Case& c : std::vector<Case>{{tuple({intTy()}), true},
                                         {data("?tuple2intnat"), true},
                                         {data("?tuple9", {boolTy()}), true},
                                         {data("tuple", {intTy()}), false},
                                         {data("?bundle1int", {intTy()}), false},
                                         {var("a"), false},
                                         {arrow(intTy(), intTy()), false}})
    EXPECT_EQ(TraMonad::isTupleTy(c.t), c.tuple) << tyText(c.t);
}

}  // namespace

}  // namespace wire_forms_test
