// Expressions, match rules and literals.
#include <gtest/gtest.h>

#include <string>

#include "fatal_text.h"
#include "parser_test_support.h"
#include "parser_trees.h"

namespace parsertest::parser_exps_test {

// The expression of "expression E ;".
ExpP exp(const std::string& text) {
  Decls ds = decls("expression " + text + " ;");
  return as<ExprD>(ds.at(0))->exp;
}

TEST(ParserExps, AtomsListsAndTuples) {
  EXPECT_EQ(exp("[ ]"), nil());
  EXPECT_EQ(exp("[ a , b ]"), list({id("a"), id("b")}));
  EXPECT_EQ(exp("( a , b )"), mkExp(TupleE{{id("a"), id("b")}}));
  EXPECT_EQ(exp("()"), mkExp(TupleE{{}}));
  EXPECT_EQ(exp("( a )"), mkExp(BrackE{id("a")}));
  EXPECT_EQ(exp("<< a , b >>"), mkExp(VectorE{{id("a"), id("b")}}));
  EXPECT_EQ(exp("?"), mkExp(UndefE{}));
  EXPECT_EQ(exp("f x ( y ) *"), ap("f", {id("x"), mkExp(BrackE{id("y")}), mkExp(NoMatchE{})}));
  EXPECT_EQ(exp("{ m }"), mkExp(MacroE{id("m")}));
}

TEST(ParserExps, PositionsAreThoseOfTheRulesToken) {
  // Every node of a list display carries the position of the "[".
  ExpP l = exp("[ a ,\nb ]");
  EXPECT_EQ(lexPos(l), LineCol(1, 12));
  EXPECT_EQ(lexPos(as<ApE>(as<ApE>(l)->args[1])->args[1]), LineCol(1, 12));
  EXPECT_EQ(lexPos(as<ApE>(as<ApE>(l)->args[1])->args[0]), LineCol(2, 1));
  // An infix application carries the operator's position, a suffix form its keyword's.
  EXPECT_EQ(lexPos(exp("a + b")), LineCol(1, 14));
  EXPECT_EQ(lexPos(exp("a within b")), LineCol(1, 14));
}

TEST(ParserExps, InfixChainsAndSuffixesGroupToTheRight) {
  EXPECT_EQ(exp("a + b :: int 32"), ap("+", {id("a"), mkExp(TypeE{id("b"), int32()})}));
  EXPECT_EQ(exp("~ a + b"), ap("~", {ap("+", {id("a"), id("b")})}));
  EXPECT_EQ(exp("verify e + 1"), mkExp(VerifyE{ap("+", {id("e"), num(1)})}));
  EXPECT_EQ(exp("x * y"), ap("*", {id("x"), id("y")}));
  // After an argument, "*" is one more argument.
  EXPECT_EQ(exp("f x * y"), ap("f", {id("x"), mkExp(NoMatchE{}), id("y")}));
  EXPECT_EQ(exp("a ** b @ c . d"), ap("**", {id("a"), ap("@", {id("b"), ap(".", {id("c"), id("d")})})}));
  EXPECT_EQ(exp("e as bool"), mkExp(CoerceE{id("e"), boolT()}));
}

TEST(ParserExps, KeywordForms) {
  EXPECT_EQ(exp("if c then 1 else 2"), mkExp(IfE{id("c"), num(1), num(2)}));
  EXPECT_EQ(exp("case x of 0 -> a | _ -> b"),
            mkExp(CaseE{id("x"), {Match{num(0), id("a")}, Match{mkExp(WildE{}), id("b")}}}));
  EXPECT_EQ(exp("let f x = x ; y = 2 in f y"),
            mkExp(LetE{{mkDecl(FunD{"f", {id("x")}, id("x")}), mkDecl(FunD{"y", {}, num(2)})}, ap("f", {id("y")})}));
  EXPECT_EQ(exp("raise E x"), mkExp(RaiseE{"E", id("x")}));
  EXPECT_EQ(exp("e within t"), mkExp(WithinE{id("e"), id("t"), std::nullopt}));
  EXPECT_EQ(exp("e within t raise X"), mkExp(WithinE{id("e"), id("t"), "X"}));
  EXPECT_EQ(exp("a within b within c raise X"),
            mkExp(WithinE{id("a"), mkExp(WithinE{id("b"), id("c"), "X"}), std::nullopt}));
  EXPECT_EQ(exp("profile e"), mkExp(ProfileE{id("e")}));
  EXPECT_EQ(exp("trace ( a ) b"), mkExp(TraceE{mkExp(BrackE{id("a")}), id("b")}));
  // A nested case takes the following "|".
  EXPECT_EQ(
      exp("case x of 0 -> case y of 1 -> a | 2 -> b"),
      mkExp(CaseE{id("x"), {Match{num(0), mkExp(CaseE{id("y"), {Match{num(1), id("a")}, Match{num(2), id("b")}}})}}}));
}

TEST(ParserExps, SignalForm) {
  ExpP e = exp("<> 3 ; \"s\" <> x");
  EXPECT_EQ(e, mkExp(BrackE{id("x")}));
  ASSERT_EQ(e->annots.list().size(), 2u);
  const auto* signal = std::get_if<ARax5Signal>(&e->annots.list()[0]);
  ASSERT_NE(signal, nullptr);
  EXPECT_EQ(signal->number, 3);
  EXPECT_EQ(signal->text, "s");
  EXPECT_EQ(lexPos(e), LineCol(1, 23));
}

TEST(ParserExps, Literals) {
  EXPECT_EQ(exp("( 5 , 1.5 , true , false , 'c' , \"s\" , 0x1F , 5ms , 64KB )"),
            mkExp(TupleE{{num(5), mkExp(FloatE{1.5f}), mkExp(BoolE{true}), mkExp(BoolE{false}), mkExp(CharE{U'c'}),
                          mkExp(StringE{"s"}), mkExp(WordE{31}), mkExp(TimeE{{5, "ms"}}),
                          mkExp(SpaceE{Amount{64, "KB"}, Amount{0, "B"}})}}));
}

}  // namespace parsertest::parser_exps_test

namespace parsertest::parser_exps_test {

TEST(ParserReassoc, ChainsAreRegroupedByPrecedence) {
  EXPECT_EQ(exp("a - b - c"), ap("-", {ap("-", {id("a"), id("b")}), id("c")}));
  EXPECT_EQ(exp("a * b + c"), ap("+", {ap("*", {id("a"), id("b")}), id("c")}));
  EXPECT_EQ(exp("a + b * c"), ap("+", {id("a"), ap("*", {id("b"), id("c")})}));
  EXPECT_EQ(exp("x * y - z"), ap("-", {ap("*", {id("x"), id("y")}), id("z")}));
  EXPECT_EQ(exp("a ++ b ++ c"), ap("++", {id("a"), ap("++", {id("b"), id("c")})}));
  EXPECT_EQ(exp("a div b + c"), ap("+", {ap("div", {id("a"), id("b")}), id("c")}));
}

TEST(ParserReassoc, UngroupableChainIsAnErrorAfterTheParse) {
  Parser::Parsed p = recorded("expression a == b == c ;");
  ASSERT_EQ(p.diagnostics.size(), 1u);
  EXPECT_TRUE(p.diagnostics[0].isError);
  EXPECT_EQ(p.diagnostics[0].text, "1:14: incorrect use of associative operators == and ==");
  EXPECT_EQ(p.diagnostics[0].pos.column, 14);
  // In a pattern, where brackets leave no node.
  EXPECT_EQ(recorded("f ( a == ( b == c ) ) = 1 ;").diagnostics.size(), 1u);
  // A syntax error later in the file is reported instead.
  EXPECT_EQ(orvotest::fatalText([] { parse("expression a == b == c ; )"); }),
            "Parse error at line 1, column 26 (token Sym \")\")\n");
}

// Long chains come out grouped as a whole: to the left, to the right, and
// by precedence. (The time they take is checked end to end, where poamc has
// the stack for some ten thousand levels.)
TEST(ParserReassoc, LongChainsRegroupAsAWhole) {
  const int terms = 2000;
  struct Case {
    std::string op;
    bool toTheLeft;
  } cases[] = {{"-", true}, {"*.f", true}, {"++", false}, {"$", false}};
  for (const Case& c : cases) {
    std::string text = "a";
    for (int i = 1; i < terms; ++i) text += " " + c.op + " a";
    ExpP e = exp(text);
    int depth = 0;
    for (const ApE* a = as<ApE>(e); a; a = as<ApE>(a->args[c.toTheLeft ? 0 : 1])) {
      EXPECT_EQ(a->name, c.op);
      EXPECT_EQ(*a->args[c.toTheLeft ? 1 : 0], *id("a"));
      ++depth;
    }
    EXPECT_EQ(depth, terms - 1) << c.op;
  }
  // Alternating precedences: (a * a) + (a * a) + ...
  std::string text = "a * a";
  for (int i = 1; i < terms / 2; ++i) text += " + a * a";
  ExpP product = ap("*", {id("a"), id("a")}), e = exp(text);
  int depth = 0;
  for (const ApE* a = as<ApE>(e); a && a->name == "+"; a = as<ApE>(a->args[0]), ++depth)
    EXPECT_EQ(a->args[1], product);
  EXPECT_EQ(depth, terms / 2 - 1);
}

// A chain that failed to regroup inside a list display is an operand like
// any list; a tighter operator in front goes into it and meets the failed
// chain's operators: the error it gives there is recorded, and the
// operator before it is then not regrouped at all.
TEST(ParserReassoc, AFailedChainInsideAListMeetsTheOperatorsInFront) {
  Parser::Parsed p = recorded("expression a / b ^ [ [ p * q ] \\\\ c : d ] ;");
  ASSERT_EQ(p.diagnostics.size(), 2u);
  EXPECT_EQ(p.diagnostics[0].text, "1:32: incorrect use of associative operators \\\\ and :");
  EXPECT_EQ(p.diagnostics[0].pos.column, 32);
  EXPECT_EQ(p.diagnostics[1].text, "1:18: incorrect use of associative operators \\\\ and :");
  EXPECT_EQ(p.diagnostics[1].pos.column, 18);
}

TEST(ParserReassoc, AChainThatCannotBeGroupedFailsWithItsInnermostError) {
  // b == c == d is regrouped first and fails; the operand of != then has no
  // value, so there is no second error about != and ==.
  for (auto [text, at] : {std::pair{"expression a != b == c == d ;", "1:19"},
                          std::pair{"f ( a != ( b == ( c == d ) ) ) = 1 ;", "1:14"}}) {
    Parser::Parsed p = recorded(text);
    ASSERT_EQ(p.diagnostics.size(), 1u) << text;
    EXPECT_EQ(p.diagnostics[0].text, std::string(at) + ": incorrect use of associative operators == and ==") << text;
  }
}

}  // namespace parsertest::parser_exps_test
