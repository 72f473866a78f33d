/*
 * Tests the reduction of list, tuple and vector types to named data types, and the checks it
 * depends on. A reduced type carries its parts in its name, such as ?list1int for a list of int,
 * and also keeps them as arguments. Fresh variables prevent such a name, so the cases cover both
 * the paths that warn on standard error and return the type unchanged and those that stop with a
 * fatal error. The last test applies the reduction to the type annotations of syntax nodes.
 */
#include "printer/red_ty.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "printer/fixed_types.h"
#include "printer/type_texts.h"
#include "type_terms.h"

namespace red_ty_test {

using namespace typeterms;
using namespace TrafosAux;
using orvotest::fatalText;

namespace {

TEST(FixedTypes, Table) {
  struct Case {
    TypeP t;
    bool fixed;
  };
  // A named variable such as a is fixed, a fresh one is not, even deep inside: (int, fresh 1)
  // fails while a -> [b] passes.
  for (const Case& c : std::vector<Case>{
           {var("a"), true},
           {fresh(1), false},
           {mkTcon(TagKind::Tint, {fresh(1)}), true},  // the base tag decides
           {tuple({intTy(), fresh(1)}), false},
           {data("?x"), true},
           {arrow(intTy(), fresh(2)), false},
           {arrow(var("a"), list(var("b"))), true},
           {vec(3, var("a")), true},
       }) {
    EXPECT_EQ(hasNoFreshTyVars(c.t), c.fixed) << TypeDefs::tyText(c.t);
  }
  EXPECT_TRUE(allHaveNoFreshTyVars({}));
  EXPECT_FALSE(allHaveNoFreshTyVars({intTy(), fresh(3)}));
  EXPECT_TRUE(isBaseTyCon(mkTcon(TagKind::Tword, {sz(8)})));
  EXPECT_FALSE(isBaseTyCon(sz(8)));
  EXPECT_FALSE(isBaseTyCon(tuple({})));
}

TEST(RedTy, ReducesListsTuplesAndVectors) {
  TypeP intList = data("?list1int", {intTy()});
  struct Case {
    TypeP t, reduced;
  };
  // Inner types are reduced as well and lend their names to the outer one: in ([int], bool) the
  // list becomes ?list1int, and the tuple is named ?tuple2list1intbool, without the inner question
  // mark.
  for (const Case& c : std::vector<Case>{
           {list(intTy()), intList},
           {tuple({intTy(), var("a")}), data("?tuple2inta", {intTy(), var("a")})},
           {tuple({list(intTy()), boolTy()}), data("?tuple2list1intbool", {intList, boolTy()})},
           {arrow(vec(4, intTy()), list(intTy())), arrow(data("?vector4_1int", {sz(4), intTy()}), intList)},
           {var("a"), var("a")},
           {fresh(1), fresh(1)},
           {sized(TagKind::Tint, 8), sized(TagKind::Tint, 8)},
           {sz(3), sz(3)},
           {data("Maybe", {list(intTy())}), data("Maybe", {list(intTy())})},  // other data types stay whole
       }) {
    TypeP once = redTy(c.t);
    EXPECT_EQ(once, c.reduced) << TypeDefs::tyText(c.t);
    // A second pass must change nothing, so a type that was already reduced can go through redTy
    // again.
    EXPECT_EQ(redTy(once), once) << TypeDefs::tyText(c.t);
  }
}

TEST(RedTy, FreshVariables) {
  TypeP t = tuple({intTy(), fresh(5)});
  // For a tuple the fresh variable leads to a warning and the unreduced type, so standard error is
  // captured; for a list the same variable is fatal.
  testing::internal::CaptureStderr();
  EXPECT_EQ(redTy(t), t);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- redTy: sort-of-PANIC: redTy: found ty-vars in tuple '(int,t5)'; no reduction performed\n");
  EXPECT_EQ(fatalText([] { redTy(list(fresh(5))); }), "PANIC: redTy: found typ-var in type[t5]");
}

TEST(RedVecTy, TwoByFive) {
  // Nested vectors collapse into one type. Sizes are gathered from the outside in, 2 then 5, and
  // int is the element below both levels.
  ReducedVector r = redVecTy(vec(2, vec(5, intTy())));
  EXPECT_EQ(r.sizes, (std::vector<int64_t>{2, 5}));
  EXPECT_EQ(r.typeName, "?vector2_5_1int");
  EXPECT_EQ(r.conName, "?V2_5_1int");
  EXPECT_EQ(r.element, intTy());
  EXPECT_EQ(r.type, data("?vector2_5_1int", {sz(2), sz(5), intTy()}));
}

TEST(RedVecTy, ReducedAndRefusedTypes) {
  TypeP reduced = data("?vector4_1int", {sz(4), intTy()});
  testing::internal::CaptureStderr();
  // A reduced vector is not fatal: it comes back as both type and element, with empty names and no
  // sizes.
  ReducedVector r = redVecTy(reduced);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- sort-of-PANIC: redVecTy applied to reduced type (?vector4_1int {size 4} int); type unchanged\n");
  EXPECT_EQ(r.type, reduced);
  EXPECT_EQ(r.element, reduced);
  EXPECT_EQ(r.typeName, "");
  EXPECT_EQ(r.conName, "");
  EXPECT_TRUE(r.sizes.empty());

  for (const TypeP& t : {intTy(), tuple({}), sz(2), list(intTy()), var("a"), arrow(intTy(), intTy())})
    EXPECT_EQ(fatalText([&] { redVecTy(t); }), "PANIC: redVecTy: non-vector type " + showTy(t));
  EXPECT_EQ(fatalText([] { redVecTy(vec(2, fresh(1))); }), "PANIC: redVecTy: found polymorphic vector");
  // Built by hand with an element type but no size, so there is no length to put into the name.
  EXPECT_EQ(fatalText([] { redVecTy(mkTcon(TagKind::Tvector, {intTy()})); }),
            "PANIC: redVecTy: unknown size of vector of type (vector int); elem_tys: (vector int)");
}

TEST(RedTyOpt, ReplacesOnlyTheTypeAnnotation) {
  using namespace AbsSyn;
  ExpP bare = mkExp(IdE{"x"});
  EXPECT_TRUE(redTyOpt(bare).same(bare));
  ExpP typed = setALex(setAType(bare, list(intTy())), {3, 4});
  ExpP r = redTyOpt(typed);
  EXPECT_EQ(getAType(r), std::optional(data("?list1int", {intTy()})));
  // Replacing the type must leave the position in the same annotation list untouched.
  EXPECT_EQ(getALex(r), "3:4");

  DeclP box = mkDecl(StreamD{IODevice{true, "s", "dev", std::nullopt}, {}});
  EXPECT_EQ(getAType(redTyOpt(setAType(box, tuple({boolTy()})))), std::optional(data("?tuple1bool", {boolTy()})));
  DeclP fun = mkDecl(FunD0{"f", bare});
  EXPECT_EQ(redTyOpt(fun), fun);
  Link link = StreamL{"s", {}, {}};
  EXPECT_EQ(getAType(redTyOpt(setAType(link, list(boolTy())))), std::optional(data("?list1bool", {boolTy()})));
}

}  // namespace

}  // namespace red_ty_test
