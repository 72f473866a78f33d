/*
 * Builds small type terms by hand and checks what the type operations make of them: construction,
 * classification, taking apart, numbering and ordering. Expected results are mostly whole terms,
 * so a wrong argument order or a leftover size shows as an inequality. Tables run one loop over
 * rows and print the term in a trace, which tells the rows apart when one fails. Operations that
 * stop are run inside fatalText, and the message it returns is compared in full.
 */
#include "syntax/type_ops.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "syntax/env.h"
#include "syntax/type_text.h"

namespace type_ops_test {

using namespace TypeDefs;
using orvotest::fatalText;

namespace {

// A size is itself a constructor term, with a Tsize tag and no arguments. sized(TagKind::Tint, 8)
// is therefore Tint with that term as its one argument; the 8 is not part of the Tint tag.
TypeP sz(int64_t n) { return mkTcon(mkTsize(n)); }
TypeP data(const std::string& name, std::vector<TypeP> args = {}) { return mkTcon(mkTdata(name), std::move(args)); }
TypeP var(const std::string& n) { return mkTvar(mkIdName(n)); }
TypeP sized(TagKind k, int64_t n) { return mkTcon(k, {sz(n)}); }

TEST(TypeConstruction, ShapesAndConstants) {
  // With no argument types the result type comes back bare, with no arrow around it. With two, the
  // arrows nest to the right: int -> (bool -> char).
  EXPECT_EQ(mkArrowTy({}, charTy()), charTy());
  EXPECT_EQ(mkArrowTy({intTy(), boolTy()}, charTy()), mkTarrow(intTy(), mkTarrow(boolTy(), charTy())));
  // The size is the first argument and the element type the second.
  EXPECT_EQ(mkSizedVectorTy(4, intTy()), mkTcon(TagKind::Tvector, {sz(4), mkTcon(TagKind::Tint)}));
  EXPECT_EQ(mkListTy(natTy()), data("list", {natTy()}));
  // The empty tuple and nullT are the same term, Ttuple without arguments, so code cannot tell "no
  // type" from "type of ()" by comparing.
  EXPECT_EQ(mkTupleTy({}), nullT());
  EXPECT_EQ(nullT(), mkTcon(TagKind::Ttuple));
  EXPECT_EQ(wordTy(), mkTcon(TagKind::Tword));
  EXPECT_TRUE(timeTy().same(timeTy()));  // one shared value
}

TEST(TypeConstruction, TypeOrNullTWarnsWhenAbsent) {
  // GetCapturedStderr also ends the capture, so each of the two calls needs a CaptureStderr of its
  // own. The first must write nothing at all.
  testing::internal::CaptureStderr();
  EXPECT_EQ(typeOrNullT(intTy()), intTy());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  // An absent type does not stop the program: the empty tuple type stands in for it and one
  // warning line is written.
  EXPECT_EQ(typeOrNullT(std::nullopt), mkTcon(TagKind::Ttuple));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "-- WARNING: no HM type inferred; using nullT as type\n");
}

TEST(TypePredicates, Table) {
  struct Case {
    TypeP t;
    // The rows below fill these by position, so a flag added here has to be added at the same
    // place in each row.
    bool scalar, vector, list, size, arrow, numLike, tuple;
  };
  // Data types are classified by how their name begins. "listOfPairs" and "tuples" count as list
  // and tuple, "mylist" does not, as the word is not at its front. For vectors the plain name
  // "vector" is not enough, while "?vector_int_4" is. An int is both scalar and number-like, a
  // string only scalar, and a type variable is none of the seven.
  const Case cases[] = {
      {sized(TagKind::Tint, 8), true, false, false, false, false, true, false},
      {stringTy(), true, false, false, false, false, false, false},
      {mkSizedVectorTy(3, intTy()), false, true, false, false, false, false, false},
      {data("?vector_int_4"), false, true, false, false, false, false, false},
      {data("vector"), false, false, false, false, false, false, false},
      {data("listOfPairs"), false, false, true, false, false, false, false},
      {data("mylist"), false, false, false, false, false, false, false},
      {data("?list_int"), false, false, true, false, false, false, false},
      {mkListTy(intTy()), false, false, true, false, false, false, false},
      {sz(8), false, false, false, true, false, false, false},
      {var("a"), false, false, false, false, false, false, false},
      {mkTarrow(intTy(), intTy()), false, false, false, false, true, false, false},
      {mkTupleTy({intTy()}), false, false, false, false, false, false, true},
      {data("?tuple2intnat"), false, false, false, false, false, false, true},
      {data("tuples"), false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(showTypeCon(c.t));
    EXPECT_EQ(isScalarTy(c.t), c.scalar);
    EXPECT_EQ(isVectorTy(c.t), c.vector);
    EXPECT_EQ(isListTy(c.t), c.list);
    EXPECT_EQ(isSizeTy(c.t), c.size);
    EXPECT_EQ(isArrowTy(c.t), c.arrow);
    EXPECT_EQ(isNumLikeTy(c.t), c.numLike);
    EXPECT_EQ(isTupleTy(c.t), c.tuple);
  }
}

TEST(TypeAccessors, GetSize) {
  EXPECT_EQ(get_size(sized(TagKind::Tint, 16)), 16);
  EXPECT_EQ(get_size(intTy()), std::nullopt);
  // The size need not come first: int is passed over, and of the two sizes the earlier one, 8, is
  // returned.
  EXPECT_EQ(get_size(mkTcon(TagKind::Tword, {intTy(), sz(8), sz(32)})), 8);
  // Only the arguments of a constructor are searched; sizes on both sides of an arrow do not give
  // the arrow a size.
  EXPECT_EQ(get_size(mkTarrow(sz(8), sz(8))), std::nullopt);
  EXPECT_EQ(get_size(var("a")), std::nullopt);
}

TEST(TypeAccessors, BaseTy) {
  // The element is the first argument that is not a size: from {3, bool} it is bool, and from the
  // {int, bool} of the bundle below it is int.
  EXPECT_EQ(baseTy(data("?wire_3", {sz(3), boolTy()})), boolTy());
  EXPECT_EQ(baseTy(mkSizedVectorTy(4, charTy())), charTy());
  EXPECT_EQ(baseTy(mkListTy(natTy())), natTy());
  EXPECT_EQ(baseTy(data("?bundle_x", {intTy(), boolTy()})), intTy());
  // Without an element, the type itself.
  EXPECT_EQ(baseTy(mkTcon(TagKind::Tvector, {sz(4)})), mkTcon(TagKind::Tvector, {sz(4)}));
  EXPECT_EQ(baseTy(data("list")), data("list"));
  // Tuples stop in both their forms, the built-in one here and the named "?tuple1int" below,
  // although named wires and bundles are accepted.
  EXPECT_EQ(fatalText([] { baseTy(mkTupleTy({intTy()})); }),
            "PANIC: baseTy applied to type (int); should be vector or list");
  EXPECT_EQ(fatalText([] { baseTy(mkTarrow(intTy(), boolTy())); }),
            "PANIC: baseTy applied to type int->bool; should be vector or list");
  EXPECT_EQ(fatalText([] { baseTy(data("?tuple1int", {intTy()})); }),
            "PANIC: baseTy applied to type (?tuple1int int); should be vector or list");
}

TEST(TypeAccessors, StripSizeTags) {
  // Both sides of the arrow are visited. The vector loses its size argument altogether, leaving
  // Tvector with the element type alone.
  TypeP t = mkTarrow(sized(TagKind::Tint, 8), mkSizedVectorTy(4, natTy()));
  EXPECT_EQ(stripSizeTags(t), mkTarrow(intTy(), mkTcon(TagKind::Tvector, {natTy()})));
  EXPECT_EQ(stripSizeTags(mkListTy(var("a"))), mkListTy(var("a")));
  // A size can be dropped only from the arguments of another constructor. At the top there is
  // nothing to drop it from, so it stops.
  EXPECT_EQ(fatalText([] { stripSizeTags(sz(8)); }),
            "PANIC: stripSizeTags: found size annotation without matching type '{size 8}'");
  // A size with an argument of its own stops as well, and the message shows just that inner term,
  // not the whole arrow.
  EXPECT_EQ(fatalText([] { stripSizeTags(mkTarrow(intTy(), mkTcon(mkTsize(2), {intTy()}))); }),
            "PANIC: stripSizeTags: found size annotation without matching type '({size 2} int)'");
}

TEST(TypeAccessors, TypesFun2) {
  struct Case {
    TypeP a, b;
    bool equal;
  };
  // Sizes are ignored on numbers but count on vectors: int 8 equals int 16, while a vector of 4
  // differs from one of 5. The rule holds again for the element, so 4 of int 8 equals 4 of int.
  // Variables match by name, constructors need equally many arguments, and a built-in vector does
  // not match a data type named like one.
  const Case cases[] = {
      {sized(TagKind::Tint, 8), sized(TagKind::Tint, 16), true},
      {sized(TagKind::Tint, 8), intTy(), true},
      {mkSizedVectorTy(4, intTy()), mkSizedVectorTy(5, intTy()), false},
      {mkSizedVectorTy(4, sized(TagKind::Tint, 8)), mkSizedVectorTy(4, intTy()), true},
      {intTy(), natTy(), false},
      {var("a"), var("b"), false},
      {var("a"), var("a"), true},
      {mkTarrow(sized(TagKind::Tnat, 8), boolTy()), mkTarrow(natTy(), boolTy()), true},
      {mkTarrow(intTy(), boolTy()), intTy(), false},
      {mkSizedVectorTy(4, intTy()), data("?vector4int", {intTy()}), false},
      {intTy(), var("a"), false},
      {data("P", {intTy()}), data("P", {intTy(), intTy()}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(showTypeCon(c.a) + " vs " + showTypeCon(c.b));
    EXPECT_EQ(typesFun2(c.a, c.b), c.equal);
  }
}

TEST(TypeAccessors, TyVars) {
  TypeP t = mkTarrow(var("a"), mkTupleTy({var("b"), var("a")}));
  // Variables are listed from left to right, once per occurrence; distinctTyVars below keeps the
  // first occurrence of each.
  EXPECT_EQ(tyVars(t), (std::vector<TName>{mkIdName("a"), mkIdName("b"), mkIdName("a")}));
  EXPECT_EQ(distinctTyVars(t), (std::vector<TName>{mkIdName("a"), mkIdName("b")}));
  EXPECT_TRUE(tyVars(intTy()).empty());
}

TEST(TypeAccessors, ArrowsAndTheirPanics) {
  TypeP f = mkArrowTy({intTy(), boolTy()}, charTy());
  EXPECT_EQ(arrow_domain(f), intTy());
  // The range is the whole rest of the arrow. tyRg differs from it just when that rest is an arrow
  // too.
  EXPECT_EQ(arrow_range(f), mkTarrow(boolTy(), charTy()));
  EXPECT_EQ(tyDom(f), intTy());
  EXPECT_EQ(tyRg(f), boolTy());  // the range's domain
  EXPECT_EQ(tyRg(mkTarrow(intTy(), charTy())), charTy());
  EXPECT_EQ(fatalText([] { arrow_domain(intTy()); }), "PANIC: arrow_domain: not a function type: int");
  EXPECT_EQ(fatalText([] { arrow_range(var("a")); }), "PANIC: arrow_range: not a function type: a");
  // tyDom names the kind of term it found, whereas arrow_domain prints the type itself.
  EXPECT_EQ(fatalText([] { tyDom(var("a")); }), "PANIC: tyDom: found Tvar rather than Tarrow");
  EXPECT_EQ(fatalText([] { tyDom(intTy()); }), "PANIC: tyDom: found Tcon rather than Tarrow");
  EXPECT_EQ(fatalText([] { tyRg(intTy()); }), "PANIC: tyRg: applied to non-arrow-type");
}

TEST(TypeKinds, NumbersAndPanics) {
  // Types are numbered 1 to 3 and tags go on from 4, so the numbers checked here do not collide.
  // The name in a data tag or the amount in a size tag does not change its number.
  EXPECT_EQ(fromEnum(var("a")), 1);
  EXPECT_EQ(fromEnum(intTy()), 2);
  EXPECT_EQ(fromEnum(mkTarrow(intTy(), intTy())), 3);
  EXPECT_EQ(fromEnum(tag(TagKind::Tbool)), 4);
  EXPECT_EQ(fromEnum(mkTdata("x")), 15);
  EXPECT_EQ(fromEnum(mkTsize(3)), 16);
  EXPECT_EQ(fatalText([] { toEnumType(1); }), "toEnum not implemented for Type");
  EXPECT_EQ(fatalText([] { toEnumTtag(4); }), "toEnum not implemented for Ttag");
  EXPECT_EQ(fatalText([] { unimplemented("succ"); }), "succ: unimplememented operation");
  EXPECT_EQ(unwordsList({"a", "b", "c"}), "a b c");
  EXPECT_EQ(unwordsList({}), "");
  EXPECT_EQ(secondsOf(std::vector<std::pair<int, std::string>>{{1, "x"}, {2, "y"}}),
            (std::vector<std::string>{"x", "y"}));
}

TEST(TypeNames, Order) {
  // A name sorts before a numbered symbol whatever either contains. Names compare as text, symbols
  // as numbers, so 2 comes before 10.
  EXPECT_LT(mkIdName("zz"), mkSymName(0));
  EXPECT_LT(mkIdName("ab"), mkIdName("b"));
  EXPECT_LT(mkIdName("a"), mkIdName("ab"));
  EXPECT_LT(mkSymName(2), mkSymName(10));
  // The first byte of the second name is 0xC3, or 195. As a signed char it would be -61 and sort
  // before "Z", which is 90.
  EXPECT_LT(mkIdName("Z"), mkIdName("\xC3\xA9"));  // by character code, not signed bytes
  // Inserted as t1, zz, t0, the keys come back in the order of the names, not in that of
  // insertion.
  auto e = orvo::envFromList<TName, int>({{mkSymName(1), 1}, {mkIdName("zz"), 2}, {mkSymName(0), 3}});
  EXPECT_EQ(orvo::envKeys(e), (std::vector<TName>{mkIdName("zz"), mkSymName(0), mkSymName(1)}));
}

}  // namespace

}  // namespace type_ops_test
