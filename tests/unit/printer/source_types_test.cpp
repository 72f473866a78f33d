/*
 * Checks the two conversions between internal types and the types of the syntax tree: type2atype
 * leads from the first to the second, atype2type leads back. The table tests compare one pair per
 * row, while the stop tests run the call inside fatalText and compare the message it ended with.
 * Warnings go to stderr and are captured there. The two directions are not inverse, because the
 * way back drops the widths of scalar types.
 */
#include "printer/source_types.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "type_terms.h"

namespace source_types_test {

using namespace typeterms;
using namespace TrafosAux;
using orvotest::fatalText;
namespace A = AbsSyn;

namespace {

A::TypeP at(A::TypeNode n) { return A::mkType(std::move(n)); }

TEST(Type2AType, Table) {
  struct Case {
    TypeP t;
    A::TypeP a;
  };
  // A missing size gets a default that depends on the type: 32 for int, nat and word, 0 for float
  // and vector, nullopt for string. A size may stand alone, as in sized(Tint, 8), or be applied to
  // a type, as in the word row, where 16 is taken and the int below it is ignored. A size used as
  // a type of its own becomes a constructor named by its digits, so sz(7) gives "7".
  for (const Case& c : std::vector<Case>{
           {var("a"), at(A::VarT{"a"})},
           {arrow(intTy(), boolTy()), at(A::FunT{at(A::IntT{32}), A::boolT()})},
           {charTy(), A::charT()},
           {natTy(), at(A::NatT{32})},
           {wordTy(), at(A::WordT{32})},
           {floatTy(), at(A::FloatT{0})},
           {sized(TagKind::Tint, 8), at(A::IntT{8})},
           {sized(TagKind::Tfloat, 64), at(A::FloatT{64})},
           {mkTcon(TagKind::Tword, {mkTcon(mkTsize(16), {intTy()})}), at(A::WordT{16})},
           {stringTy(), at(A::StringT{std::nullopt})},
           {sized(TagKind::Tstring, 3), at(A::StringT{3})},
           {vec(4, intTy()), at(A::VectorT{4, at(A::IntT{32})})},
           {mkTcon(TagKind::Tvector, {boolTy()}), at(A::VectorT{0, A::boolT()})},
           {tuple({}), at(A::TupleT{{}})},
           {data("Pair", {intTy(), var("b")}), at(A::ConT{"Pair", {at(A::IntT{32}), at(A::VarT{"b"})}})},
           {sz(7), at(A::ConT{"7", {}})},
       }) {
    EXPECT_EQ(type2atype(c.t), c.a) << TypeDefs::tyText(c.t);
  }
}

TEST(Type2AType, TimeAndSpaceWarn) {
  // Capturing starts before both conversions, so the text compared at the end holds the two
  // warnings in call order.
  testing::internal::CaptureStderr();
  EXPECT_EQ(type2atype(mkTcon(TagKind::Ttime, {sz(5)})), at(A::ConT{"TIME", {at(A::ConT{"5", {}})}}));
  EXPECT_EQ(type2atype(spaceTy()), at(A::ConT{"SPACE", {}}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING: ignoring time annotation '(time {size 5})'\nWARNING: ignoring space annotation 'space'\n");
}

TEST(Type2AType, Stops) {
  // Builds the expected message from the printed type and its kind number. In these rows the kind
  // is 1 for a generated variable and 2 for an applied constructor.
  auto unexpected = [](const std::string& text, int kind) {
    return "PANIC: type2atype: found this unexpected type '" + text + "' (" + std::to_string(kind) +
           "); noone expects the Spanish Inquisition";
  };
  EXPECT_EQ(fatalText([] {
              type2atype(mkTcon(TagKind::Tint, {sz(8), sz(16)}));
            }),
            unexpected("(int {size 8} {size 16})", 2));
  // A generated variable has no counterpart in the syntax tree, although var("a") converts. The
  // message shows only t4, the part that failed, and not the arrow around it.
  EXPECT_EQ(fatalText([] { type2atype(arrow(fresh(4), intTy())); }), unexpected("t4", 1));
  EXPECT_EQ(fatalText([] { type2atype(mkTcon(TagKind::Tbool, {sz(1)})); }), unexpected("(bool {size 1})", 2));
  EXPECT_EQ(fatalText([] { type2atype(mkTcon(TagKind::Tnat, {intTy()})); }), unexpected("(nat int)", 2));
  // The failing level, not the outer type, is shown.
  EXPECT_EQ(fatalText([] { type2atype(list(mkTcon(TagKind::Tstring, {sz(3), sz(4)}))); }),
            unexpected("(string {size 3} {size 4})", 2));
  EXPECT_EQ(fatalText([] { type2atype(mkTcon(TagKind::Tstring, {intTy()})); }), unexpected("(string int)", 2));
  // A single vector argument is taken as the base type if it is a type, which the table shows with
  // size 0. A lone size leaves the base type missing and stops.
  EXPECT_EQ(fatalText([] { type2atype(mkTcon(TagKind::Tvector, {sz(3)})); }),
            "PANIC: type2atype: vector: '(vector {size 3})' found no base type for this vector");
  EXPECT_EQ(fatalText([] { type2atype(mkTcon(TagKind::Tvector)); }),
            "PANIC: type2atype: vector: 'vector' found no base type for this vector");
}

TEST(AType2Type, Table) {
  struct Case {
    A::TypeP a;
    TypeP t;
  };
  // Scalar widths vanish: IntT 16 becomes plain int, and VectorT keeps its 3 while its NatT 8
  // element becomes plain nat. A list becomes a data type whose name spells out its element type.
  // Constructor names made of digits turn into sizes, so "007" gives 7. SPACE and TIME are
  // recognised in capitals only, and "Space" stays a data type.
  for (const Case& c : std::vector<Case>{
           {A::boolT(), boolTy()},
           {at(A::IntT{16}), intTy()},
           {at(A::FloatT{64}), floatTy()},
           {at(A::StringT{8}), stringTy()},
           {at(A::FunT{at(A::VarT{"a"}), A::charT()}), arrow(var("a"), charTy())},
           {at(A::ListT{at(A::IntT{32})}), data("?list1int", {intTy()})},
           {at(A::ListT{at(A::ListT{A::boolT()})}), data("?list1list1bool", {data("?list1bool", {boolTy()})})},
           {at(A::TupleT{{A::boolT(), A::charT()}}), tuple({boolTy(), charTy()})},
           {at(A::VectorT{3, at(A::NatT{8})}), vec(3, natTy())},
           {at(A::ConT{"007", {}}), sz(7)},
           {at(A::ConT{"Space", {}}), data("Space")},
           {at(A::ConT{"SPACE", {}}), spaceTy()},
           {at(A::ConT{"TIME", {at(A::ConT{"5", {}})}}), mkTcon(TagKind::Ttime, {sz(5)})},
           {at(A::ConT{"", {}}), data("")},
           {at(A::ConT{"Pair", {A::boolT()}}), data("Pair", {boolTy()})},
       }) {
    EXPECT_EQ(atype2type(c.a), c.t) << TypeDefs::tyText(c.t);
  }
}

TEST(AType2Type, RoundTripAndStops) {
  // The int loses its width 8 on the round trip, but the size 2 under space survives as the
  // constructor "2".
  TypeP t = arrow(tuple({sized(TagKind::Tint, 8), var("a")}), mkTcon(TagKind::Tspace, {sz(2)}));
  testing::internal::CaptureStderr();
  EXPECT_EQ(atype2type(type2atype(t)), arrow(tuple({intTy(), var("a")}), mkTcon(TagKind::Tspace, {sz(2)})));
  // Ends the capture and discards the space warning. Googletest allows only one stderr capture at
  // a time, so it must not stay open.
  testing::internal::GetCapturedStderr();

  A::TypeP macro = at(A::MacroVectorT{A::mkExp(A::IntE{3}), A::boolT()});
  EXPECT_EQ(fatalText([&] { atype2type(at(A::ListT{macro})); }),
            "PANIC: atype2type: unexpected type '' (14); noone expects the Spanish Inquisition");
  // Twenty nines exceed the int64_t that mkTsize takes, at most 9223372036854775807. The name
  // still counts as a size, so the conversion stops and does not fall back to a data type.
  EXPECT_EQ(fatalText([] {
              atype2type(at(A::ConT{"99999999999999999999", {}}));
            }),
            "PANIC: atype2type: size out of range '99999999999999999999'");
}

}  // namespace

}  // namespace source_types_test
