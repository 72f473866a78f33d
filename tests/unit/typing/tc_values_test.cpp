/*
 * Checks the types recorded for literals, applications, tuples, vectors and indexing. The size
 * tests go through recorded, which settles open literal sizes and gives back a type to compare;
 * the rest compare the outcome text of checkExp or read sub-expressions through runOnProgram.
 * Expected messages quote the current location, which an application changes, so the application
 * table resets it for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "program.h"
#include "typing/literal_sizes.h"
#include "typing/sized_types.h"
#include "typing/unify.h"

namespace tc_values_test {

using namespace tcprogram;

namespace {

const std::string mismatch = " mismatching constructor names or arg-list lengths";

// The type tc records on e, once the literals' sizes are settled as at the
// end of a declaration; nullT when it fails.
Ty recorded(const ExpP& e) {
  // Filled from inside the run. If the checker fails, the function is left before the assignment
  // and this stays empty.
  std::optional<Ty> t;
  runOnProgram(
      [&](TcM& m) {
        // The order matters: tc leaves literal sizes open, settling them records the result in the
        // state, and applyCurrentSubst can replace just what the state binds by then. The type is
        // read from x, the checked expression, not from e.
        ExpP x = Typing::tc(m, e);
        Typing::settleLiteralSizes(m);
        t = Typing::applyCurrentSubst(m, typeOf(x));
        return x;
      },
      [](const ExpP&) { return std::string(); });
  return t.value_or(TypeDefs::nullT());
}

// An int takes the bits of its magnitude plus a sign bit: 255 needs 8 and gets 9, while 256 needs
// 9 and gets 10. Zero counts as one bit, so it gets 2. Nat and word have no sign bit, so 255 gets
// 8 and 16 gets 5. A float counts its whole part and a sign: 3.7 has 3, two bits, and gets 3.
TEST(BitsNeeded, LiteralSizes) {
  struct Case {
    ExpP literal;
    Ty type;
  } cases[] = {
      {num(0), sizedIntType(2)},
      {num(1), sizedIntType(2)},
      {num(2), sizedIntType(3)},
      {num(255), sizedIntType(9)},
      {num(256), sizedIntType(10)},
      {num(1000), sizedIntType(11)},
      {num(-1), sizedIntType(2)},
      {num(-2), sizedIntType(3)},
      {ex(NatE{0}), sizedNatType(1)},
      {ex(NatE{255}), sizedNatType(8)},
      {ex(NatE{256}), sizedNatType(9)},
      {ex(WordE{16}), sizedWordType(5)},
      {ex(FloatE{0.5f}), sizedFloatType(2)},
      {ex(FloatE{3.7f}), sizedFloatType(3)},
      {ex(StringE{"hello"}), sizedStringType(5)},
      {ex(StringE{""}), sizedStringType(0)},
      {ex(StringE{"\xc3\xa9\xe2\x82\xac"}), sizedStringType(2)},  // two characters, five bytes
      {ex(BoolE{false}), tBool},
      {ex(CharE{'x'}), tChar},
      {ex(TimeE{{1, "s"}}), TypeDefs::timeTy()},
      {ex(SpaceE{Amount{1, "B"}, Amount{2, "B"}}), TypeDefs::spaceTy()},
  };
  for (const Case& c : cases) EXPECT_EQ(recorded(c.literal), c.type) << ShowAnnot::ashow(c.literal);
}

// The first four checks call bitsNeeded directly. The largest finite float is just below 2^128 and
// takes 128 bits; either infinity counts as one more, and a NaN as the minimum of 1.
TEST(BitsNeeded, ValuesWithoutAFiniteSize) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Typing::bitsNeeded(inf), 129);
  EXPECT_EQ(Typing::bitsNeeded(-inf), 129);
  EXPECT_EQ(Typing::bitsNeeded(std::nanf("")), 1);
  EXPECT_EQ(Typing::bitsNeeded(std::numeric_limits<float>::max()), 128);
  // The most negative integer is made a float before it is negated; at 2^63
  // single precision rounds the logarithm above 63.
  EXPECT_EQ(recorded(num(std::numeric_limits<int64_t>::min())), sizedIntType(65));
}

using TcValues = TcTest;

// The function's name is looked up first, then the arguments are checked, then the application's
// position becomes the current location. An unknown zz inside an application at 2:1 is therefore
// still reported with an empty location. With too many arguments, the result left after the first
// one, int, meets a function type for the second. For Pair the parameters use t0 and t1, so the
// result variable there is t2.
TEST_F(TcValues, Applications) {
  struct Case {
    const char* what;
    ExpP e;
    std::string outcome;
  } cases[] = {
      {"a polymorphic function", ap("g", {num(1)}), "(int {size 2})"},
      {"no arguments: the function's own type", ap("k", {}), "int"},
      {"too many arguments, at the application's position", at(2, 1, ApE{"f", {num(1), num(2)}}),
       "error: tc (roundabout 2:1): can't unify: int with (int {size 3})->t0"},
      {"an unknown function before its arguments", at(2, 1, ApE{"nope", {id("zz")}}),
       "error: tc (roundabout ): unknown identifier: nope"},
      {"an argument before the application", at(2, 1, ApE{"f", {id("zz")}}),
       "error: tc (roundabout ): unknown identifier: zz"},
      {"a saturated constructor", ap("Pair", {num(1), ex(CharE{'c'})}), "(P (int {size 2}) char)"},
      {"a constructor with too few arguments", ap("Pair", {num(1)}), "stop: non-saturated app of constr \"Pair\""},
      {"too many: the unification fails first", ap("Pair", {num(1), num(2), num(3)}),
       "error: tc (roundabout ?:?): can't unify: (P (int {size 2}) (int {size 3})) with (int {size 3})->t2"},
      {"an exception applied", ap("Boom", {num(1)}), "stop: tried to use exception as function: \"Boom\""},
      {"a data type applied", ap("Opt", {num(1)}), "stop: tried to use data type as function: \"Opt\""},
      {"a stream applied", ap("s", {}), "stop: tried to use stream as function: \"s\""},
  };
  for (const Case& c : cases) {
    // The cases at 2:1, and the plain applications that leave ?:?, would otherwise show up in
    // later messages.
    tcLocated("");
    EXPECT_EQ(checkExp(c.e).outcome, c.outcome) << c.what;
  }
}

// Elements of a vector must agree, so their sizes are joined, while a tuple keeps one type for
// each component.
TEST_F(TcValues, TuplesAndVectors) {
  EXPECT_EQ(recorded(ex(TupleE{{num(1), ex(CharE{'a'})}})), tuple({sizedIntType(2), tChar}));
  EXPECT_EQ(recorded(ex(TupleE{{}})), TypeDefs::nullT());
  // The elements' literals meet: the widest size holds every value.
  EXPECT_EQ(recorded(ex(VectorE{{num(1), num(2), num(3)}})), vec(3, sizedIntType(3)));
  // With no element to fix it, the element type stays the first new variable, and the length is
  // still recorded as 0.
  EXPECT_EQ(recorded(ex(VectorE{{}})), vec(0, fresh(0)));
  // The clash between elements is reported at the vector's position.
  EXPECT_EQ(checkExp(at(4, 2, VectorE{{num(1), ex(CharE{'c'})}})).outcome,
            "error: tc (roundabout 4:2" + mismatch + "): can't unify: (int {size 2}) with char");
}

TEST_F(TcValues, ListsRecordTheSubstitutionAtTheirEnd) {
  // y : q is checked first; f y then binds q to int, and y is recorded as int.
  Checked got = runOnProgram(
      [](TcM& m) {
        // The order of the components is the point: when y is checked, q is still open. Reading
        // int from it afterwards needs a second pass over the components once the last one is
        // done.
        return Typing::tc(m, ex(TupleE{{id("y"), ap("f", {id("y")})}}));
      },
      [](const ExpP& e) {
        const A::TupleE* t = A::as<A::TupleE>(e);
        return tyText(typeOf(t->components[0])) + " " + tyText(typeOf(e));
      });
  EXPECT_EQ(got.outcome, "int (int,int)");
  // Under the saved substitution as well.
  Checked saved =
      runOnProgram([](TcM& m) { return Typing::tc(m, ap("g", {id("y")})); },
                   [](const ExpP& e) { return tyText(typeOf(A::as<A::ApE>(e)->args[0])) + " " + tyText(typeOf(e)); },
                   orvo::envSingleton(mkIdName("q"), tChar));
  // The argument's declared type q reads char through the starting substitution, and g, which
  // returns its argument's type, passes that on to the result.
  EXPECT_EQ(saved.outcome, "char char");
}

// "@" has a loose type; where its first argument is a vector, list or
// string, the result is the element type; while it is open, so is the
// result; any other type has no elements.
TEST_F(TcValues, IndexingTakesTheElementType) {
  // In the open case the inner indexing of an empty vector yields a variable, so the outer one has
  // no type to inspect and answers with a variable too, instead of stopping. The stop messages
  // show the type of the first argument: for the number it is that of 2, which has size 3.
  struct Case {
    const char* what;
    ExpP e;
    std::string outcome;
  } cases[] = {
      {"a vector", ap("@", {ex(VectorE{{ex(CharE{'a'}), ex(CharE{'b'})}}), num(1)}), "char"},
      {"a string", ap("@", {ex(StringE{"abc"}), num(1)}), "char"},
      {"a list", ap("@", {ap(":", {ex(BoolE{true}), id("[]")}), num(0)}), "bool"},
      {"an open type", ap("@", {ap("@", {ex(VectorE{{}}), num(1)}), num(0)}), "t1"},
      {"a tuple",
       ap("@", {ex(TupleE{{num(1), num(2)}}), num(0)}),
       "stop: tc (roundabout ?:?): '@' indexes a vector, a list or a string, not ((int {size 2}),(int {size 3}))"},
      {"a number", ap("@", {num(2), num(3)}),
       "stop: tc (roundabout ?:?): '@' indexes a vector, a list or a string, not (int {size 3})"},
  };
  // No reset is needed, since each application sets the location to ?:? itself before the message
  // is built.
  for (const Case& c : cases) EXPECT_EQ(checkExp(c.e).outcome, c.outcome) << c.what;
}

// One line is expected for the whole application, so looking up k adds none.
TEST_F(TcValues, ApplicationTrace) {
  expectTrace([] { checkExp(at(2, 1, ApE{"k", {}})); }, "............................ tc at \"2:1\"\n");
}

}  // namespace

}  // namespace tc_values_test
