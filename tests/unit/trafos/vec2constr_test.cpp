/*
 * Checks the building of a constructor application from a vector's type arguments and its element
 * expressions. The table compares the printed result with its annotations and the type recorded on
 * it; the other tests pin the panic messages for malformed types and the trace line.
 */
#include "translation/vec2constr.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "tree_builder.h"

namespace vec2constr_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;

namespace {

ExpP element(const std::string& n) { return AbsSyn::setAType(tree::id(n), intTy()); }

TEST(Vec2Constr, Table) {
  struct Case {
    std::vector<TypeP> args;
    AbsSyn::Exps elements;
    std::string text, type;
  };
  // Elements are bound from last to first and passed in source order: for a, b, c the names ?z_1,
  // ?z_2, ?z_3 stand for c, b, a, and the constructor takes ?z_3 ?z_2 ?z_1. Without elements there
  // is no glet. The last row shows that constructor and type names follow the size in the type
  // (2), not the three elements given.
  for (const Case& c : std::vector<Case>{
           {{sz(3), intTy()},
            {element("a"), element("b"), element("c")},
            "glet ?z_1 = c<<Just int>>;?z_2 = b<<Just int>>;?z_3 = a<<Just int>> in ?V3_1int ?z_3<<Just int>> "
            "?z_2<<Just int>> ?z_1<<Just int>><<Just ?vector3_1int>><<Just ?vector3_1int>>",
            "?vector3_1int"},
           {{sz(2), sz(3), floatTy()}, {}, "?V2_3_1float", "?vector2_3_1float"},
           {{sz(3), list(natTy())}, {}, "?V3_1list1nat", "?vector3_1list1nat"},
           {{sz(2), intTy()},
            {element("a"), element("b"), element("c")},
            "glet ?z_1 = c<<Just int>>;?z_2 = b<<Just int>>;?z_3 = a<<Just int>> in ?V2_1int ?z_3<<Just int>> "
            "?z_2<<Just int>> ?z_1<<Just int>><<Just ?vector2_1int>><<Just ?vector2_1int>>",
            "?vector2_1int"},
       }) {
    // The expected texts count from ?z_1 in each row, so the numbering must start afresh.
    orvo::resetFreshNameCountersForTests();
    ExpP got = Trafos::vec2constr({}, data("?vector", c.args), c.elements);
    EXPECT_EQ(ShowAnnot::ashow(got), c.text);
    EXPECT_EQ(tyText(*AbsSyn::getAType(got)), c.type);
  }
}

TEST(Vec2Constr, Stops) {
  struct Case {
    TypeP type;
    std::string message;
  };
  // The arguments must be sizes followed by one base type. A size after the base type counts as a
  // second base type, as the row with int and size 3 shows.
  for (const Case& c : std::vector<Case>{
           {data("?vector"), "PANIC: ffV: no base type of vector"},
           {data("?vector", {sz(4)}), "PANIC: ffV: no base type of vector"},
           {data("?vector", {intTy()}), "PANIC: vec2constr: unknown size of vector ; arg tys: int"},
           {data("?vector", {sz(2), intTy(), boolTy()}), "PANIC: ffV: more than 1 base type for vector:intbool"},
           {data("?vector", {sz(2), intTy(), sz(3)}), "PANIC: ffV: more than 1 base type for vector:int{size 3}"},
           {vec(2, intTy()), "PANIC: vec2constr: not a vector data type vector 2 of int"},
       })
    EXPECT_EQ(fatalText([&] { Trafos::vec2constr({}, c.type, {}); }), c.message);
}

TEST(Vec2Constr, Trace) {
  // The size reported is the product of the dimensions, 2 * 3 = 6, although no elements are
  // passed.
  tcterms::expectTrace([] { Trafos::vec2constr({}, data("?vector", {sz(2), sz(3), floatTy()}), {}); },
                       "@@## vec2constr: building vector of size 6\n");
}

}  // namespace

}  // namespace vec2constr_test
