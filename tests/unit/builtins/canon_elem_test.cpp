/*
 * Checks canon_elem, which builds for a type one fixed expression of that type, and stops with a
 * PANIC where there is none. Base types give a literal; tuples, lists and vectors give a glet that
 * binds the parts to fresh variables and applies a generated constructor to them. Unions of the
 * program are handled through a second argument that lists their constructors. Most tests compare
 * the printed expression with its type annotations, so variable numbering and the order of
 * bindings are part of what is fixed.
 */
#include "builtins/canon_elem.h"

#include <bit>

#include "gen_fixture.h"
#include "syntax/annotations.h"

namespace canon_elem_test {

using namespace genterms;
using Builtins::canon_elem;

namespace {

const TypeP L = list(intTy()), V3 = vec(3, intTy());

// The call is passed as a lambda so that it runs inside shownFresh; the expected texts rely on
// variable numbers starting at 1 for each case.
std::string canonText(const TypeP& t) {
  return shownFresh([&] { return canon_elem(t); });
}

// A vector first binds 1 and its number of elements, then the elements, then the constructor
// applied to them; size 0 leaves a constructor without arguments. An outer variable takes its
// number before its value is built, so in the vector of two vectors ?v_3 is bound to a glet that
// begins at ?v_4, and the second inner vector continues at ?v_10. Tuples and lists use the ?v__
// names instead. A list has exactly one element, a ?C constructor on top of the empty ?N one, and
// a list of lists repeats this at both levels.
TEST(CanonElem, ElementsOfBaseAndCompositeTypes) {
  struct Case {
    TypeP type;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{
           // the literal carries the whole type, size included
           {sizedInt(8), "99<<Just (int {size 8})>>"},
           {sizedInt(32), "99<<Just (int {size 32})>>"},
           {sized(TagKind::Tstring, 5), "\"z\"<<Just (string {size 5})>>"},
           {natTy(), "99<<Just nat>>"},
           {wordTy(), "0x63<<Just word>>"},
           {charTy(), "'z'<<Just char>>"},
           {boolTy(), "False<<Just bool>>"},
           {V3,
            "glet ?v_1 = 1<<Just int>>;?v_2 = 3<<Just int>>;?v_3 = 99<<Just int>>;?v_4 = 99<<Just int>>;"
            "?v_5 = 99<<Just int>>;?v_6 = ?V3_1int ?v_3<<Just int>> ?v_4<<Just int>> ?v_5<<Just int>>"
            "<<Just vector 3 of int>> in ?v_6<<Just vector 3 of int>><<Just vector 3 of int>>"},
           {vec(0, intTy()),
            "glet ?v_1 = 1<<Just int>>;?v_2 = 0<<Just int>>;?v_3 = ?V0_1int in ?v_3<<Just vector 0 of int>>"
            "<<Just vector 0 of int>>"},
           // each element a whole inner vector, referred to at the innermost element type
           {vec(2, V3),
            "glet ?v_1 = 1<<Just int>>;?v_2 = 2<<Just int>>;"
            "?v_3 = glet ?v_4 = 1<<Just int>>;?v_5 = 3<<Just int>>;?v_6 = 99<<Just int>>;?v_7 = 99<<Just int>>;"
            "?v_8 = 99<<Just int>>;?v_9 = ?V3_1int ?v_6<<Just int>> ?v_7<<Just int>> ?v_8<<Just int>>"
            "<<Just vector 3 of int>> in ?v_9<<Just vector 3 of int>><<Just vector 3 of int>>;"
            "?v_10 = glet ?v_11 = 1<<Just int>>;?v_12 = 3<<Just int>>;?v_13 = 99<<Just int>>;"
            "?v_14 = 99<<Just int>>;?v_15 = 99<<Just int>>;?v_16 = ?V3_1int ?v_13<<Just int>> ?v_14<<Just int>>"
            " ?v_15<<Just int>><<Just vector 3 of int>> in ?v_16<<Just vector 3 of int>><<Just vector 3 of int>>;"
            "?v_17 = ?V2_3_1int ?v_3<<Just int>> ?v_10<<Just int>><<Just vector (2,3) of int>> in "
            "?v_17<<Just vector (2,3) of int>><<Just vector (2,3) of int>>"},
           // a ?vector data type has no sizes: one element, named by the type itself
           {data("?vector3_1int", {sz(3), intTy()}),
            "glet ?v_1 = 1<<Just int>>;?v_2 = 1<<Just int>>;?v_3 = 99<<Just int>>;"
            "?v_4 = ?V1_1vector3_1int ?v_3<<Just (?vector3_1int {size 3} int)>>"
            "<<Just (?vector3_1int {size 3} int)>> in ?v_4<<Just (?vector3_1int {size 3} int)>>"
            "<<Just (?vector3_1int {size 3} int)>>"},
           {tuple({intTy()}), "glet ?v__1 = 99<<Just int>> in ?T1int ?v__1<<Just int>><<Just (int)>><<Just (int)>>"},
           {tuple({boolTy(), intTy()}),
            "glet ?v__1 = False<<Just bool>>;?v__2 = 99<<Just int>> in ?T2boolint ?v__1<<Just bool>> "
            "?v__2<<Just int>><<Just (bool,int)>><<Just (bool,int)>>"},
           {data("?tuple2boolint", {boolTy(), intTy()}),
            "glet ?v__1 = False<<Just bool>>;?v__2 = 99<<Just int>> in ?T2boolint ?v__1<<Just bool>> "
            "?v__2<<Just int>><<Just (?tuple2boolint bool int)>><<Just (?tuple2boolint bool int)>>"},
           {data("?list1int", {intTy()}),
            "glet ?v__1 = 99<<Just int>>;?v__2 = ?N1int in ?C1int ?v__1<<Just int>> ?v__2<<Just (?list1int int)>>"
            "<<Just (?list1int int)>><<Just (?list1int int)>>"},
           // a list as the program has it is taken as the list it reduces to
           {L,
            "glet ?v__1 = 99<<Just int>>;?v__2 = ?N1int in ?C1int ?v__1<<Just int>> ?v__2<<Just (?list1int int)>>"
            "<<Just (?list1int int)>><<Just (?list1int int)>>"},
           {list(L),
            "glet ?v__1 = glet ?v__2 = 99<<Just int>>;?v__3 = ?N1int in ?C1int ?v__2<<Just int>> "
            "?v__3<<Just (?list1int int)>><<Just (?list1int int)>><<Just (?list1int int)>>;?v__4 = ?N1list1int in "
            "?C1list1int ?v__1<<Just (?list1int int)>> ?v__4<<Just (?list1list1int (?list1int int))>>"
            "<<Just (?list1list1int (?list1int int))>><<Just (?list1list1int (?list1int int))>>"},
       })
    EXPECT_EQ(canonText(c.type), c.shown) << tyText(c.type);
}

TEST(CanonElem, FloatIsSinglePrecision) {
  const AbsSyn::ExpP e = canon_elem(floatTy());
  const auto* f = AbsSyn::as<AbsSyn::FloatE>(e);
  ASSERT_TRUE(f);
  // Comparing the bits instead of the value pins the exact single precision number, so even the
  // neighbouring float would fail.
  EXPECT_EQ(std::bit_cast<uint32_t>(f->value), 0x42C7CCCDu);
  // The type annotation has to be present on the literal itself, since it is read back from the
  // expression.
  EXPECT_EQ(AbsSyn::getAType(e), floatTy());
  const AbsSyn::ExpP z = canon_elem(charTy());
  EXPECT_EQ(AbsSyn::as<AbsSyn::CharE>(z)->value, U'z');
}

TEST(CanonElem, NestedVectorsAreBuiltWithTheConstructorsTheirUnionsDeclare) {
  // Every level is named by its sizes and the innermost element, as the
  // vector unions are: never by the next inner vector type.
  const AbsSyn::Decls asDecl = {AbsSyn::mkDecl(AbsSyn::FunD0{"x", canon_elem(vec(2, vec(3, vec(4, intTy()))))})};
  // A name lists the sizes from the outside in and ends with the element type, so the level of
  // size 3 is ?V3_4_1int. Inner vectors are built once per element, but the set keeps each name
  // once.
  EXPECT_EQ(usedNames(asDecl).constructors, (std::set<std::string>{"?V2_3_4_1int", "?V3_4_1int", "?V4_1int"}));
  // With lists as elements the vector is named after the reduced list type, and the constructors
  // of that list are needed as well.
  const AbsSyn::Decls ofLists = {AbsSyn::mkDecl(AbsSyn::FunD0{"x", canon_elem(vec(2, L))})};
  EXPECT_EQ(usedNames(ofLists).constructors, (std::set<std::string>{"?V2_1list1int", "?C1int", "?N1int"}));
}

// The wording depends on whether the type has arguments: (Color int) has no canonical element
// defined, while a bare Color has no element types. A list or time type without arguments falls in
// the second group too. For a composite type the message names the component that failed, so the
// vector of (Color int) reports only (Color int).
TEST(CanonElem, TypesWithoutACanonicalElementStop) {
  struct Case {
    TypeP type;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {data("Color", {intTy()}), "PANIC: canon_elem: no canonical elem defined for type (Color int)"},
           {data("Color"), "PANIC: canon_elem applied to type 'Color' which has no element types"},
           {data("list"), "PANIC: canon_elem applied to type 'list' which has no element types"},
           {arrow(intTy(), intTy()), "PANIC: canon_elem: no canonical elem defined for type int, ->int"},
           {fresh(3), "PANIC: canon_elem: no canonical elem defined for type t3"},
           {mkTcon(TagKind::Ttime, {sz(3)}), "PANIC: canon_elem: no canonical elem defined for type (time {size 3})"},
           {timeTy(), "PANIC: canon_elem applied to type 'time' which has no element types"},
           {vec(2, data("Color", {intTy()})), "PANIC: canon_elem: no canonical elem defined for type (Color int)"},
           // a component without one stops while the element is built
           {tuple({intTy(), data("Left", {intTy()})}),
            "PANIC: canon_elem: no canonical elem defined for type (Left int)"},
           // a vector without a size is named like the vector it is: it has no name
           {mkTcon(TagKind::Tvector, {intTy()}),
            "PANIC: tyname: unknown size of vector of type (vector int); elem_tys: (vector int)"},
       })
    EXPECT_EQ(fatalText([&] { canon_elem(c.type); }), c.message) << tyText(c.type);
}

// A union of the program: its first constructor without fields, else the
// first whose fields name no union being made.
TEST(CanonElem, ElementsOfTheProgramsUnions) {
  // Shape has Unit listed second, yet it wins because it has no fields. For Tree, Node would need
  // a Tree while one is being made, so Leaf is taken. Pair shows a union used as a field of
  // another.
  const Builtins::CanonUnions unions = {
      {"Shape", {{"Square", {intTy()}}, {"Unit", {}}}},
      {"Tree", {{"Node", {data("Tree"), data("Tree")}}, {"Leaf", {intTy()}}}},
      {"Pair", {{"P", {data("Shape"), boolTy()}}}},
      // each only through the other
      {"Odd", {{"O", {data("Even")}}}},
      {"Even", {{"E", {data("Odd")}}}},
  };
  auto shown = [&](const TypeP& t) { return shownFresh([&] { return canon_elem(t, unions); }); };
  EXPECT_EQ(shown(data("Shape")), "Unit");
  EXPECT_EQ(shown(data("Tree")), "glet ?v__1 = 99<<Just int>> in Leaf ?v__1<<Just int>><<Just Tree>><<Just Tree>>");
  EXPECT_EQ(shown(data("Pair")),
            "glet ?v__1 = Unit;?v__2 = False<<Just bool>> in P ?v__1<<Just Shape>> ?v__2<<Just "
            "bool>><<Just Pair>><<Just Pair>>");
  // Making Odd needs Even, and the only constructor of Even needs Odd again, which is already
  // being made. Even is therefore left without a usable constructor and is the type named in the
  // message.
  EXPECT_EQ(fatalText([&] { canon_elem(data("Odd"), unions); }),
            "PANIC: canon_elem applied to type 'Even' which has no element types");
  // A union missing from the list is treated as if no list had been given.
  EXPECT_EQ(fatalText([&] { canon_elem(data("Color"), unions); }),
            "PANIC: canon_elem applied to type 'Color' which has no element types");
}

TEST(CanonElem, TraceOfVectors) {
  // The outer vector is traced first, then its inner vector once for each of the two elements. The
  // tuple adds no line. The ?vector data type adds a complaint about its unknown size, but the
  // element is still built.
  EXPECT_EQ(traceOf([] {
              canon_elem(vec(2, vec(1, intTy())));
              canon_elem(tuple({boolTy()}));
              canon_elem(data("?vector2_1int", {sz(2), intTy()}));
            }),
            "@@@@ canon_elem of vector (2,1) of int no. of elem tys 1\n"
            "@@@@ canon_elem of vector 1 of int no. of elem tys 1\n"
            "@@@@ canon_elem of vector 1 of int no. of elem tys 1\n"
            "@@@@ canon_elem of (?vector2_1int {size 2} int) no. of elem tys 1\n"
            "-- sort-of-PANIC: mkBuiltinFct: length: unknown size for vector of type (?vector2_1int {size 2} int)\n");
  // Without traceOf the same call must write nothing to stderr, not even the complaint about the
  // size. The capture has to be ended by GetCapturedStderr, which also returns the text.
  testing::internal::CaptureStderr();
  canon_elem(data("?vector2_1int", {sz(2), intTy()}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

}  // namespace canon_elem_test
