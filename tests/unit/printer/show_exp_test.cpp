/*
 * Pins down the text of expressions in the displays ashow and show, which agree on the single
 * expressions of the main table but differ on lists, matches and pairs. Further tests cover the
 * type suffix that follows an expression, list literals, which are stored as nested applications
 * and have to be recognized before they can be unpacked, and the helpers that lay out matches,
 * identifiers and equations.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "fatal_text.h"
#include "fixture.h"
#include "syntax/fatal.h"

namespace show_exp_test {

namespace {

using namespace printertest;
using ShowAnnot::ashow;
using ShowAnnot::show;

struct ExpCase {
  const char* what;
  ExpP exp;
  // One text serves both displays; an expression on which they differ would need two fields, as
  // the declaration cases have.
  std::string text;
};

// Some table entries sit at the edge of a format. Words print as unsigned hexadecimal, so -1 has
// all 64 bits set and gives sixteen F digits. The float 0.05 switches to exponent form, 5.0e-2. In
// the string with a control character before H, an empty escape \& separates the two, because \SOH
// would read as one different character.
TEST(ShowExp, EveryVariant) {
  const ExpP x = id("x"), y = id("y");
  const std::string xn = "x" + N, yn = "y" + N;
  // Also the limit in both within cases. Its own suffix is printed before that of the whole
  // expression, so the case without an exception name ends in two suffixes.
  const ExpP five = mkExp(TimeE{{5, "ms"}});
  // An application prints infix when its name is a builtin operator and it has exactly two
  // arguments: + stands between x and y, but goes in front of three arguments, and +.i counts as
  // an ordinary name. List cells are applications too. A chain of : that ends in [] prints as
  // [x,y], while one that ends in a variable falls back to the infix colon. A bracket adds a
  // second suffix after its type, with Nothing when no signal is annotated.
  const std::vector<ExpCase> cases = {
      {"application without arguments", mkExp(ApE{"f", {}}), "(f )" + N},
      {"application", mkExp(ApE{"f", {x, y}}), "(f " + xn + " " + yn + ")" + N},
      {"infix operator", mkExp(ApE{"+", {x, y}}), "(" + xn + " + " + yn + ")" + N},
      {"named operator", mkExp(ApE{"div", {x, y}}), "(" + xn + " div " + yn + ")" + N},
      {"operator with three arguments", mkExp(ApE{"+", {x, y, x}}), "(+ " + xn + " " + yn + " " + xn + ")" + N},
      {"typed operator name is not builtin", mkExp(ApE{"+.i", {x, y}}), "(+.i " + xn + " " + yn + ")" + N},
      {"empty list", nil(), "[]" + N},
      {"list literal", cons(x, cons(y, nil())), "[" + xn + "," + yn + "]" + N},
      {"cons onto a variable", cons(x, y), "(" + xn + " : " + yn + ")" + N},
      {"nil with arguments", mkExp(ApE{"[]", {x}}), "([] " + xn + ")" + N},
      {"as-pattern", mkExp(AsE{"p", x}), "\"p\"@" + xn + N},
      {"true", mkExp(BoolE{true}), "True" + N},
      {"false", mkExp(BoolE{false}), "False" + N},
      {"character quote", mkExp(CharE{U'\''}), "'\\''" + N},
      {"character double quote", mkExp(CharE{U'"'}), "'\"'" + N},
      {"float", mkExp(FloatE{0.05f}), "5.0e-2" + N},
      {"negative float", mkExp(FloatE{-1.5f}), "-1.5" + N},
      {"int", mkExp(IntE{-3}), "-3" + N},
      {"int zero", mkExp(IntE{0}), "0" + N},
      {"smallest int", mkExp(IntE{INT64_MIN}), "-9223372036854775808" + N},
      {"largest int", mkExp(IntE{INT64_MAX}), "9223372036854775807" + N},
      {"nat", mkExp(NatE{7}), "7" + N},
      {"word zero", mkExp(WordE{0}), "0x0" + N},
      {"word", mkExp(WordE{255}), "0xFF" + N},
      {"word with all bits set", mkExp(WordE{-1}), "0xFFFFFFFFFFFFFFFF" + N},
      {"tuple", mkExp(TupleE{{x, y}}), "(" + xn + "," + yn + ")" + N},
      {"vector", mkExp(VectorE{{x, y}}), "<<" + xn + "," + yn + ">>" + N},
      {"string with escapes", mkExp(StringE{"a\"b\n'"}), "\"a\\\"b\\n'\"" + N},
      {"string with SO before H", mkExp(StringE{"\x0EH"}), "\"\\SO\\&H\"" + N},
      {"time", five, "5ms" + N},
      {"space", mkExp(SpaceE{Amount{2, "KB"}, Amount{0, "B"}}), "2KB..0B" + N},
      {"bracket", mkExp(BrackE{x}), "(" + xn + ")" + N + "<<Rax5: Nothing>>"},
      {"bracket with signal", mkExp(BrackE{x}, Annots({ARax5Signal{-3, "s\""}})),
       "(" + xn + ")" + N + "<<Rax5: Just (-3,\"s\\\"\")>>"},
      {"coercion", mkExp(CoerceE{x, mkType(IntT{16})}), xn + " as int 16" + N},
      {"type annotation", mkExp(TypeE{x, boolT()}), xn + "::bool" + N},
      {"identifier", x, xn},
      {"if", mkExp(IfE{x, y, x}), "if " + xn + " then " + yn + " else " + xn + N},
      {"case", mkExp(CaseE{x, {{x, y}, {mkExp(WildE{}), x}}}),
       "case " + xn + " of\n" + xn + " -> " + yn + "\n|\n_" + N + " -> " + xn + "\n" + N},
      {"case without alternatives", mkExp(CaseE{x, {}}), "case " + xn + " of\n" + N},
      {"let", mkExp(LetE{{mkDecl(ConstantD{"c", x}), mkDecl(FunD{"f", {y}, x})}, y}),
       "let constant c = " + xn + ";f " + yn + " = " + xn + " in " + yn + N},
      {"raise", mkExp(RaiseE{"E", x}), "raise \"E\" " + xn + N},
      {"profile", mkExp(ProfileE{x}), "profile " + xn + N},
      {"trace", mkExp(TraceE{x, y}, Annots({AType{intTy()}})), "unknown expression"},
      {"verify", mkExp(VerifyE{x}), "verify " + xn + N},
      {"consume", mkExp(ConsumeE{}), "_*" + N},
      {"no match", mkExp(NoMatchE{}), "*" + N},
      {"wildcard", mkExp(WildE{}), "_" + N},
      {"within", mkExp(WithinE{x, five, std::nullopt}), xn + " within 5ms" + N + N},
      {"within raising", mkExp(WithinE{x, five, "Timeout"}), xn + " within 5ms" + N + " raising Timeout" + N},
      {"macro identifier", mkExp(MIdE{{"m", std::nullopt}}), "(\"m\",Nothing)" + N},
      {"macro identifier with index", mkExp(MIdE{{"m", x}}), "(\"m\",Just " + xn + ")" + N},
      {"macro expression", mkExp(MacroE{x}), xn + N},
      {"tail call", mkExp(ApETC{"f", 1, -2, {x, y}}), "(@TC@ f 1 -2 " + xn + " " + yn + ")" + N},
      {"undefined", mkExp(UndefE{}), "?" + N},
      {"function", mkExp(FnE{{{{x}, y}, {{y}, x}}}), "FnE~2" + N},
      {"input stream", mkExp(InStreamE{"s"}), "<<input: s>>" + N},
      {"output stream", mkExp(OutStreamE{"a", "b"}), "<<output: b to: a>>" + N},
      {"indexed vector", mkExp(EVectorE{3, {x, y}}), "<<" + xn + "," + yn + ">>" + N},
      {"expression tuple", mkExp(ETupleE{{x, y}}), "(" + xn + "," + yn + ")" + N},
      {"expression list", mkExp(EListE{{x, y}}), "[" + xn + "," + yn + "]" + N},
      {"empty expression list", mkExp(EListE{{}}), "[]" + N},
      {"constructor", mkExp(ConstrE{"C", {x, y}}), "C " + xn + " " + yn + N},
      {"constructor without arguments", mkExp(ConstrE{"C", {}}, Annots({AType{intTy()}})), "C"},
      {"expression constructor", mkExp(EConstrE{"C", {x}}), "C " + xn + N},
      {"expression constructor without arguments", mkExp(EConstrE{"C", {}}), "C"},
      {"global let", mkExp(GLetE{{mkDecl(ConstantD{"c", x})}, y}), "glet constant c = " + xn + " in " + yn + N},
  };
  // Nothing is expected to depend on the display chosen, so a failure in one line alone points to
  // a place where the two have drifted apart.
  for (const ExpCase& c : cases) {
    EXPECT_EQ(ashow(c.exp), c.text) << c.what;
    EXPECT_EQ(show(c.exp), c.text) << c.what;
  }
}

TEST(ShowExp, TypeSuffixShowsTheInferredType) {
  EXPECT_EQ(ashow(typed(IdE{"x"}, intTy())), "x<<Just int>>");
  const auto fn = TypeDefs::mkTarrow(intTy(), intTy());
  // The argument and the application each carry their own suffix, so the inner int comes before
  // the closing parenthesis and int->int after it.
  EXPECT_EQ(ashow(typed(ApE{"f", {typed(IntE{1}, intTy())}}, fn)), "(f 1<<Just int>>)<<Just int->int>>");
  // Only the type annotation counts; a position does not show.
  EXPECT_EQ(ashow(mkExp(IdE{"x"}, Annots({ALex{1, 2}, AType{intTy()}}))), "x<<Just int>>");
  // With an argument the constructor shows its type; the table expects the bare name C for a typed
  // constructor without arguments.
  EXPECT_EQ(ashow(typed(ConstrE{"C", {id("x")}}, intTy())), "C x" + N + "<<Just int>>");
}

TEST(ShowExp, ListsAndPairs) {
  const ExpP x = id("x"), y = id("y");
  const std::string xn = "x" + N, yn = "y" + N;
  // ashow joins elements with a space and adds no brackets, so an empty list vanishes, while show
  // prints list syntax and keeps [] for it.
  EXPECT_EQ(ashow(Exps{x, y}), xn + " " + yn);
  EXPECT_EQ(show(Exps{x, y}), "[" + xn + "," + yn + "]");
  EXPECT_EQ(ashow(Exps{}), "");
  EXPECT_EQ(show(Exps{}), "[]");
  // A match is a rule with an arrow in one display and an ordinary pair in the other.
  EXPECT_EQ(ashow(Match{x, y}), xn + " -> " + yn);
  EXPECT_EQ(show(Match{x, y}), "(" + xn + "," + yn + ")");
  EXPECT_EQ(ashow(Matches{{x, y}, {y, x}}), xn + " -> " + yn + " " + yn + " -> " + xn);
  EXPECT_EQ(show(Matches{{x, y}}), "[(" + xn + "," + yn + ")]");
  EXPECT_EQ(show(std::vector<Exps>{{x}, {}}), "[[" + xn + "],[]]");
}

TEST(ShowExp, ListLiterals) {
  const ExpP x = id("x");
  // A literal is a chain of two-argument : cells that ends in []. A variable at the end or a cell
  // with three arguments rules it out, and so does EListE, although it also prints as [].
  EXPECT_TRUE(ShowAnnot::isListExp(nil()));
  EXPECT_TRUE(ShowAnnot::isListExp(cons(x, cons(x, nil()))));
  EXPECT_FALSE(ShowAnnot::isListExp(cons(x, x)));
  EXPECT_FALSE(ShowAnnot::isListExp(mkExp(ApE{":", {x, nil(), x}})));
  EXPECT_FALSE(ShowAnnot::isListExp(mkExp(EListE{{}})));
  // The elements come back in source order, and the closing [] is not among them.
  EXPECT_EQ(ShowAnnot::mklist(cons(x, cons(id("y"), nil()))), (Exps{x, id("y")}));
  EXPECT_TRUE(ShowAnnot::mklist(nil()).empty());
  // Callers have to check isListExp first, since a chain ending in a variable throws instead of
  // giving the elements found so far.
  EXPECT_THROW(ShowAnnot::mklist(cons(x, x)), orvo::Fatal);
}

TEST(ShowExp, MatchesOnSeparateLines) {
  const ExpP x = id("x"), y = id("y");
  EXPECT_EQ(ShowAnnot::showMatches({}), "");
  // Even a single rule ends with a newline, whereas ashow on a list of matches puts them on one
  // line with spaces between.
  EXPECT_EQ(ShowAnnot::showMatches({{x, y}}), "x" + N + " -> y" + N + "\n");
}

TEST(ShowExp, IdOfIdE) {
  EXPECT_EQ(ShowAnnot::idOfIdE(id("f")), "f");
  // The message shows the offending expression in full, with its type suffix.
  EXPECT_EQ(orvotest::fatalText([] { ShowAnnot::idOfIdE(mkExp(IntE{4})); }), "PANIC: expected IdE but found 4" + N);
}

TEST(ShowExp, Equations) {
  const std::vector<std::pair<std::string, ExpP>> eqs{{"a", mkExp(IntE{1})}, {"b", id("x")}};
  // The display is handed in, so showEquation adds just the name, the equals sign and the comma
  // between equations.
  auto display = [](const ExpP& e) { return ashow(e); };
  EXPECT_EQ(ShowAnnot::showEquation(display, eqs), "a = 1" + N + ",b = x" + N);
  EXPECT_EQ(ShowAnnot::showEquation(display, decltype(eqs){}), "");
}

}  // namespace

}  // namespace show_exp_test
