// Patterns and types.
#include <gtest/gtest.h>

#include "parser_test_support.h"
#include "parser_trees.h"

namespace parsertest::parser_types_test {

// The patterns of the match rule in "expression case x of P -> 0 ;".
ExpP pattern(const std::string& text) {
  // The fixed text before the pattern is 21 characters long, so a pattern starts at column 22. The
  // expected columns below depend on this wording.
  Decls ds = decls("expression case x of " + text + " -> 0 ;");
  return as<CaseE>(as<ExprD>(ds.at(0))->exp)->rules.at(0).first;
}

// The type of "type T = t ;".
TypeP type(const std::string& text) { return as<TypeD>(decls("type T = " + text + " ;").at(0))->type; }

TEST(ParserPatterns, AtomicAndCompoundPatterns) {
  EXPECT_EQ(pattern("( x )"), id("x"));
  // The parentheses leave no node of their own: the position is that of x, two columns after the
  // opening parenthesis at 22.
  EXPECT_EQ(lexPos(pattern("( x )")), LineCol(1, 24));
  EXPECT_EQ(pattern("( x , y )"), mkExp(TupleE{{id("x"), id("y")}}));
  EXPECT_EQ(pattern("()"), mkExp(TupleE{{}}));
  EXPECT_EQ(pattern("[ ]"), nil());
  EXPECT_EQ(pattern("[ a , b ]"), list({id("a"), id("b")}));
  EXPECT_EQ(pattern("<< a , _ >>"), mkExp(VectorE{{id("a"), mkExp(WildE{})}}));
  EXPECT_EQ(pattern("<< >>"), mkExp(VectorE{{}}));
  EXPECT_EQ(pattern("( C a b )"), ap("C", {id("a"), id("b")}));
  EXPECT_EQ(pattern("x @ ( C y )"), mkExp(AsE{"x", ap("C", {id("y")})}));
  // An as-pattern is placed at its "@", column 24, and not at the name in column 22.
  EXPECT_EQ(lexPos(pattern("x @ ( C y )")), LineCol(1, 24));
  EXPECT_EQ(pattern("( x : xs , _* )"), mkExp(TupleE{{ap(":", {id("x"), id("xs")}), mkExp(ConsumeE{})}}));
  EXPECT_EQ(pattern("*"), mkExp(NoMatchE{}));
}

TEST(ParserTypes, NamesTuplesListsAndFunctions) {
  EXPECT_EQ(type("a"), var("a"));
  // A single lower-case letter is a type variable, as above; a longer name or an upper-case letter
  // is a constructor.
  for (const char* name : {"b1", "ab", "T", "A"}) EXPECT_EQ(type(name), con(name)) << name;
  EXPECT_EQ(type("T a"), con("T", {var("a")}));
  EXPECT_EQ(type("T ( a )"), con("T", {var("a")}));
  // Arrows group to the right, so the second function type is the result of the first.
  EXPECT_EQ(type("int 8 -> int 8 -> bool"), mkType(FunT{mkType(IntT{8}), mkType(FunT{mkType(IntT{8}), boolT()})}));
  EXPECT_EQ(type("( int 8 , bool , char )"), mkType(TupleT{{mkType(IntT{8}), boolT(), charT()}}));
  EXPECT_EQ(type("[ a ]"), mkType(ListT{var("a")}));
  EXPECT_EQ(type("()"), mkType(TupleT{{}}));
  EXPECT_EQ(type("( nat 8 , word 16 , float 32 )"),
            mkType(TupleT{{mkType(NatT{8}), mkType(WordT{16}), mkType(FloatT{32})}}));
  EXPECT_EQ(type("string"), mkType(StringT{std::nullopt}));
  EXPECT_EQ(type("string 10"), mkType(StringT{10}));
}

TEST(ParserTypes, VectorSizes) {
  // A size of -1 stands for a vector written without one.
  EXPECT_EQ(type("vector of bool"), mkType(VectorT{-1, boolT()}));
  // A size written as an expression is kept unevaluated in a MacroVectorT, even when it is a plain
  // number as in the next case.
  EXPECT_EQ(type("vector n of bool"), mkType(MacroVectorT{id("n"), boolT()}));
  // A parenthesised list of sizes nests from the left: the outer vector has size 2 and its
  // elements are vectors of size 3.
  EXPECT_EQ(type("vector ( 2 , 3 ) of bool"), mkType(MacroVectorT{num(2), mkType(MacroVectorT{num(3), boolT()})}));
  // Another token after the parenthesised list makes it a tuple expression.
  EXPECT_EQ(type("vector ( 2 , 3 ) + 1 of bool"),
            mkType(MacroVectorT{ap("+", {mkExp(TupleE{{num(2), num(3)}}), num(1)}), boolT()}));
}

TEST(ParserTypes, VectorRangesFromOneWarn) {
  // A range starting at 1 becomes a fixed size equal to its upper end, so 1 .. 8 gives 8 and the
  // empty range 1 .. 0 gives 0.
  Parser::Parsed p = recorded("type T = vector 1 .. 8 of int 32 ; type U = vector 1 .. 0 of bool ;");
  EXPECT_EQ(p.module.decls,
            (Decls{mkDecl(TypeD{"T", mkType(VectorT{8, int32()})}), mkDecl(TypeD{"U", mkType(VectorT{0, boolT()})})}));
  // One warning is expected for each range. The assertion stops the test before an element is read
  // from a list that is too short.
  ASSERT_EQ(p.diagnostics.size(), 2u);
  EXPECT_FALSE(p.diagnostics[0].isError);
  EXPECT_EQ(p.diagnostics[0].text, "-- WARNING: Parser: vector range is deprecated\n\n");
}

}  // namespace parsertest::parser_types_test
