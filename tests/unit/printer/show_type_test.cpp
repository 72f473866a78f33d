/*
 * Checks the text of the syntax types, from base types to nested vectors, and the name made for
 * the argument of a box.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "printer/arg_name.h"

namespace show_type_test {

namespace {

using namespace printertest;
using ShowAnnot::show;

TEST(ShowType, EveryVariant) {
  const TypeP i16 = mkType(IntT{16});
  // Vectors nested directly merge into one text with the sizes from the outside in, so 2, 3 and 10
  // give (2,3,10); a list in between breaks the run. Function types bring their own parentheses,
  // which keeps the nesting visible.
  const std::vector<std::pair<TypeP, std::string>> cases = {
      {boolT(), "bool"},
      {charT(), "char"},
      {mkType(WordT{32}), "word 32"},
      {mkType(NatT{8}), "nat 8"},
      {i16, "int 16"},
      {mkType(FloatT{64}), "float 64"},
      {mkType(FunT{i16, mkType(FunT{boolT(), charT()})}), "(int 16->(bool->char))"},
      {mkType(VarT{"a"}), "a"},
      {mkType(ConT{"Pair", {i16, boolT()}}), "Pair int 16 bool"},
      {mkType(ConT{"T", {}}), "T "},
      {mkType(ListT{boolT()}), "[bool]"},
      {mkType(TupleT{{i16, boolT()}}), "(int 16,bool)"},
      {mkType(TupleT{{}}), "()"},
      {mkType(VectorT{8, boolT()}), "vector 8 of bool"},
      {mkType(VectorT{3, mkType(VectorT{4, i16})}), "vector (3,4) of int 16"},
      {mkType(VectorT{2, mkType(VectorT{3, mkType(VectorT{10, boolT()})})}), "vector (2,3,10) of bool"},
      {mkType(VectorT{2, mkType(ListT{mkType(VectorT{5, boolT()})})}), "vector 2 of [vector 5 of bool]"},
      {mkType(StringT{}), "string"},
      {mkType(StringT{10}), "string 10"},
      {mkType(MacroVectorT{id("n"), boolT()}), "MACROvector n" + N + " of bool"},
  };
  for (const auto& [type, text] : cases) EXPECT_EQ(show(type), text);
}

// The typed printer tests look up ?_inc_arg_00, a key of this same form, so a new format must be
// changed there as well.
TEST(ShowType, ArgName) { EXPECT_EQ(orvo::mkArgName("b"), "?_b_arg_00"); }

}  // namespace

}  // namespace show_type_test
