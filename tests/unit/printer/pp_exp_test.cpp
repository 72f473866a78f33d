/*
 * Checks the text of expressions: each form without types, type suffixes, the choice between
 * one-line and broken layouts, and the cost of deep nesting. Without types most forms end in a
 * blank, which stays inside enclosing brackets and accounts for the odd spacing in the expected
 * strings. With types the annotation takes its place behind that blank.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fatal_text.h"
#include "pp_fixture.h"
#include "tree_builder.h"

#include "cpu_time.h"

namespace pp_exp_test {

namespace {

using namespace orvotest::tree;
using namespace pptest;
using orvotest::fatalText;

TEST(PrettyExp, FormsWithoutTypes) {
  // Negative numbers are bracketed, but -0.0 is not. Words print as unsigned 64-bit hexadecimal,
  // so -1 gives sixteen F digits. In strings, characters outside printable ASCII become decimal or
  // named escapes, and \& ends an escape that the next character would extend: code point 200
  // followed by the digit 1 gives \200\&1, and SO followed by H must not read as SOH. The UTF-8
  // input for that is split into two literals because a C++ hex escape would swallow the 1. A
  // quote inside a string stays as it is. The last three forms have no layout of their own and
  // equal ashow.
  const std::vector<std::pair<ExpP, std::string>> cases = {
      {num(5), "5 "},
      {num(-5), "(-5) "},
      {num(0), "0 "},
      {nat(0), "0 "},
      {nat(-1), "(-1) "},
      {mkExp(WordE{0}), "0x0 "},
      {mkExp(WordE{255}), "0xFF "},
      {mkExp(WordE{16}), "0x10 "},
      {mkExp(WordE{-1}), "0xFFFFFFFFFFFFFFFF "},
      {mkExp(CharE{'a'}), "'a' "},
      {mkExp(CharE{'\n'}), "'\\n' "},
      {mkExp(CharE{'\''}), "'\\'' "},
      {mkExp(CharE{200}), "'\\200' "},
      {mkExp(StringE{"hi\n"}), "\"hi\\n\" "},
      {mkExp(StringE{"a\"b\\"}), "\"a\"b\\\\\" "},
      {mkExp(StringE{"\xc3\x88"
                     "1"}),
       "\"\\200\\&1\" "},
      {mkExp(StringE{"\x0eH\x0e"}), "\"\\SO\\&H\\SO\" "},
      {mkExp(StringE{"\x7f\x01"}), "\"\\DEL\\SOH\" "},
      {mkExp(FloatE{1.5f}), "1.5 "},
      {mkExp(FloatE{-0.5f}), "(-0.5) "},
      {mkExp(FloatE{-0.0f}), "-0.0 "},
      {mkExp(FloatE{std::numeric_limits<float>::quiet_NaN()}), "NaN "},
      {mkExp(FloatE{100.0f}), "100.0 "},
      {mkExp(FloatE{0.01f}), "1.0e-2 "},
      {boolE(true), "true "},
      {id("x"), "x "},
      {id("Nil"), "(Nil) "},
      {id("?x"), "?x "},
      {id("1x"), "1x "},
      {id(""), " "},
      {tuple({num(1), num(2)}), "(1 , 2 ) "},
      {mkExp(ETupleE{{num(1), num(2)}}), "(1 , 2 ) "},
      {vec({num(1), num(2)}), "<<1 , 2 >> "},
      {mkExp(EVectorE{0, {num(1), num(2)}}), "<<1 , 2 >> "},
      {constr("Cons", {id("x"), num(1)}), "Cons x   (1 ) "},
      {constr("nil", {}), "(nil) "},
      {constr("C", {constr("D", {}), id("y")}), "C ((D) )  y  "},
      {mkExp(TimeE{{5, "ms"}}), "5 ms "},
      {mkExp(OutStreamE{std::string("a"), std::string("b")}), "<<output:b to:  a>> "},
      {mkExp(InStreamE{"s"}), "<<input:s>> "},
      {fn({{{id("x")}, id("x")}, {{}, num(1)}}), "FnE~ 2 "},
      {raise("Err", num(1)), "raise  (Err 1  )"},
      {profile(id("x")), "{-profile -} x  "},
      {verify(id("x")), "verify  x  "},
      {asE("p", id("x")), "p @ x  "},
      {mkExp(WildE{}), "_ "},
      {mkExp(UndefE{}), "? "},
      {within(id("x"), num(5)), "x  within 5<<Nothing>> "},
      {within(id("x"), num(5), "Late"), "x  within 5<<Nothing>> raising Late "},
      {coerce(id("x"), intT()), "x  as int "},
      {typed(id("x"), boolT()), "x  :: bool "},
      {brack(id("x")), "(x ) "},
      {brack(id("x"), Annots({ARax5Signal{7, "a\"b"}})), "<> 7 ; \"a\"b\" <> (x ) "},
      {macroE(id("x")), "x  "},
      {mkExp(MIdE{{"m\"", id("i")}}), "(\"m\\\"\",Just i<<Nothing>>) "},
      {mkExp(MIdE{{"m", std::nullopt}}), "(\"m\",Nothing) "},
      {mkExp(ConsumeE{}), ShowAnnot::ashow(mkExp(ConsumeE{}))},
      {elist({num(1)}), ShowAnnot::ashow(elist({num(1)}))},
      {trace(id("x"), id("y")), ShowAnnot::ashow(trace(id("x"), id("y")))},
  };
  for (const auto& [e, text] : cases) EXPECT_EQ(shown(e), text) << ShowAnnot::ashow(e);
}

// Shows where the suffix goes for forms that nest. A raise puts its own type inside the closing
// bracket, behind that of its argument. The let ends with two int suffixes, first the body's and
// then its own, whereas the glet built from the same parts has no type itself.
TEST(PrettyExp, FormsWithTypes) {
  const Annots i = intAnnot();
  const std::vector<std::pair<ExpP, std::string>> cases = {
      {tuple({num(1, i), num(2, i)}), "(1 <<Just int>>, 2 <<Just int>>) <<Nothing>>"},
      {id("x"), "x <<Nothing>>"},
      {mkExp(RaiseE{"Err", num(1)}, i), "raise  (Err 1 <<Nothing>> <<Just int>>)"},
      {mkExp(NoMatchE{}, i), "*<<Just int>>"},
      {let({fun0("x", num(1))}, num(2, i)), "let x = 1 <<Nothing>>\nin 2 <<Just int>> <<Just int>>"},
      {glet({fun0("x", num(1))}, num(2, i)), "glet x = 1 <<Nothing>>\nin 2 <<Just int>> <<Nothing>>"},
  };
  for (const auto& [e, text] : cases) EXPECT_EQ(typedShown(e), text) << ShowAnnot::ashow(e);
}

TEST(PrettyExp, Layouts) {
  // Identifiers whose documents render to 69 and to 70 characters.
  const std::string x69 = std::string(68, 'v'), x70 = std::string(69, 'v');
  // A let body of width 69 stays on the line of "in", and one of width 70 moves to the next line.
  // A condition of 70 letters, width 71, likewise leaves the line of "if". A single short binding
  // stays beside "let", while two go below it. For a lifted case the digits before the suffix of
  // the scrutinee's name become the number, so s_007 prints as 7 and s. For a box case they do
  // not: s_3 prints 1.
  const std::vector<std::pair<ExpP, std::string>> cases = {
      {ifE(id("c"), id("t"), id("f")), "if c \nthen t \nelse f  "},
      {ifE(id(std::string(70, 'c')), id("t"), id("f")), "if\n  " + std::string(70, 'c') + " \nthen t \nelse f  "},
      {let({fun0("x", num(1)), fun0("y", num(2))}, id("x")), "let\n  x = 1 ;\n  y = 2 \nin x  "},
      {let({fun0("x", num(1))}, id(x69)), "let x = 1 \nin " + x69 + "  "},
      {let({fun0("x", num(1))}, id(x70)), "let x = 1 \nin\n" + x70 + "  "},
      {caseE(id("x"), {{num(1), num(10)}}), "case 0 x  of\n  (1 ) ->\n    10 \nesac "},
      {caseE(id("x"), {{id("a"), id("a")}, {tuple({id("b"), id("c")}), id("b")}}),
       "case 2 x  of\n  (a ) ->\n    a  \n      |\n  ((b , c ) ) ->\n    b \nesac "},
      {caseE(id("s_3_I_am_a_lifted_Case"), {{num(1), num(10)}}), "fcase 3 s  of\n  (1 ) ->\n    10 \nesac "},
      {caseE(id("s_007_I_am_a_lifted_Case"), {{num(1), num(10)}}), "fcase 7 s  of\n  (1 ) ->\n    10 \nesac "},
      {caseE(id("s_3_I_am_a_box_Case"), {{id("a"), num(10)}}), "bcase 1 s  of\n  (a ) ->\n    10 \nesac "},
      {caseE(id("st_I_am_a_box_Case"), {{num(1), num(10)}}), "bcase  s  of\n  (1 ) ->\n    10 \nesac "},
      {caseE(id("1_I_am_a_box_Case"), {{num(1), num(10)}}), "bcase 0   of\n  (1 ) ->\n    10 \nesac "},
      {caseE(tuple({id("x"), id("y")}), {{num(1), num(10)}}), "case 0 (x , y )  of\n  (1 ) ->\n    10 \nesac "},
  };
  for (const auto& [e, text] : cases) EXPECT_EQ(shown(e), text) << ShowAnnot::ashow(e);
  // A case needs at least one rule; an empty list is fatal rather than printed as an empty block.
  EXPECT_EQ(fatalText([] { Pretty::pp(caseE(tuple({id("x")}), {})); }),
            "PANIC: CaseE with empty rule list: CASE (x<<Nothing>>)<<Nothing>>");
}

// Guards against layouts that render a child more than once per level. Two renderings at each of
// 300 levels would mean 2^300 for the innermost one, so such a change would not finish at all.
TEST(PrettyExp, DeepNestingIsCheap) {
  ExpP ifs = id("x"), lets = id("x");
  for (int i = 0; i < 300; ++i) {
    // Each round wraps the previous tree, so the outermost "if" holds the last index, 299.
    ifs = ifE(id("c"), num(i), ifs);
    // The nesting runs through the binding here, not through the body, so the declaration printer
    // is part of each level.
    lets = let({fun0("v", lets)}, id("v"));
  }
  // Started after the trees are built, so that only the two renderings count.
  orvotest::CpuTimer timer;
  const std::string a = shown(ifs), b = shown(lets);
  EXPECT_LT(timer.seconds(), 10.0);
  // Only the beginnings are compared: 20 characters reach to the first "else", and 14 to the
  // indentation of the inner let.
  EXPECT_EQ(a.substr(0, 20), "if c \nthen 299 \nelse");
  EXPECT_EQ(b.substr(0, 14), "let\n  v =\n    ");
}

}  // namespace

}  // namespace pp_exp_test
