/*
 * Compares the texts written for types, names, tags and annotations with fixed strings. A type has
 * two forms: the display form, which shortens lists, vectors and tuples, and the constructor form,
 * which spells out each node. The first table checks both forms of the same term side by side, the
 * second only the display, with the constructor form as the label of a failing row.
 */
#include "syntax/type_text.h"

#include <gtest/gtest.h>

#include "syntax/type_ops.h"

namespace type_text_test {

using namespace TypeDefs;

namespace {

TypeP sz(int64_t n) { return mkTcon(mkTsize(n)); }
TypeP var(const std::string& n) { return mkTvar(mkIdName(n)); }
// A variable made from a number is displayed as "t" and that number, so sym(3) reads t3.
TypeP sym(int64_t n) { return mkTvar(mkSymName(n)); }
TypeP vec(std::vector<TypeP> args) { return mkTcon(TagKind::Tvector, std::move(args)); }
TypeP data(const std::string& name, std::vector<TypeP> args = {}) { return mkTcon(mkTdata(name), std::move(args)); }

TEST(TypeText, DisplayAndConstructorForms) {
  struct Case {
    TypeP t;
    const char* display;
    const char* constructor;
  };
  TypeP int16 = mkTcon(TagKind::Tint, {sz(16)});
  // In an arrow the left side is put in parentheses if it is an arrow itself, the right side is
  // not. The constructor form puts a negative symbol number in parentheses, as in "Sym (-1)", but
  // joins a negative size straight to its tag, as in "TSIZE-2".
  const Case cases[] = {
      {intTy(), "int", "Tcon Tint []"},
      {int16, "(int {size 16})", "Tcon Tint [Tcon TSIZE16 []]"},
      {mkTarrow(int16, mkTarrow(sym(3), boolTy())), "(int {size 16})->t3->bool",
       "Tarrow (Tcon Tint [Tcon TSIZE16 []]) (Tarrow (Tvar Sym 3) (Tcon Tbool []))"},
      {mkTarrow(mkTarrow(var("a"), var("b")), mkListTy(var("a"))), "(a->b)->[a]",
       "Tarrow (Tarrow (Tvar Id \"a\") (Tvar Id \"b\")) (Tcon Tdata list [Tvar Id \"a\"])"},
      {vec({sz(3), vec({sz(4), floatTy()})}), "vector (3,4) of float",
       "Tcon Tvector [Tcon TSIZE3 [],Tcon Tvector [Tcon TSIZE4 [],Tcon Tfloat []]]"},
      {mkTupleTy({intTy(), charTy()}), "(int,char)", "Tcon Ttuple [Tcon Tint [],Tcon Tchar []]"},
      {nullT(), "()", "Tcon Ttuple []"},
      {sz(8), "{size 8}", "Tcon TSIZE8 []"},
      {sz(-2), "{size -2}", "Tcon TSIZE-2 []"},
      {mkTvar(mkSymName(-1)), "t-1", "Tvar Sym (-1)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tyText(c.t), c.display);
    EXPECT_EQ(showTypeCon(c.t), c.constructor);
  }
}

TEST(TypeText, DisplayRules) {
  struct Case {
    TypeP t;
    const char* display;
  };
  // Nested vectors are shown as one list of dimensions: 2, then n, then 5 gives "vector (2,n,5) of
  // char". This needs exactly two arguments, the first a variable or a size without arguments;
  // otherwise the vector is shown as tag and arguments, and the collecting ends there. Only the
  // exact name "list" with an argument gets brackets, which show its first argument alone.
  const Case cases[] = {
      {mkTarrow(intTy(), boolTy()), "int->bool"},
      {mkTarrow(mkTarrow(intTy(), intTy()), intTy()), "(int->int)->int"},
      {mkTarrow(intTy(), mkTarrow(intTy(), intTy())), "int->int->int"},
      {mkTupleTy({mkTarrow(intTy(), intTy())}), "(int->int)"},  // fields stay unparenthesised
      {mkListTy(intTy()), "[int]"},
      {data("list", {intTy(), boolTy()}), "[int]"},
      {data("listOfPairs"), "listOfPairs"},
      {data("?list_int"), "?list_int"},
      {data("Pair", {intTy(), boolTy()}), "(Pair int bool)"},
      {mkSizedVectorTy(4, intTy()), "vector 4 of int"},
      {vec({sym(2), boolTy()}), "vector t2 of bool"},
      {vec({sz(2), vec({var("n"), vec({sz(5), charTy()})})}), "vector (2,n,5) of char"},
      {vec({sz(4), intTy(), var("x")}), "(vector {size 4} int x)"},
      {vec({}), "vector"},
      // Shapes the compiler never builds: shown by the general rule, without looping.
      {data("list"), "list"},
      {vec({intTy(), boolTy()}), "(vector int bool)"},
      {vec({mkTcon(mkTsize(4), {intTy()}), boolTy()}), "(vector ({size 4} int) bool)"},
      {vec({sz(3), vec({intTy(), boolTy()})}), "vector 3 of (vector int bool)"},
  };
  // The label is the constructor form because different terms can share one display: a list of int
  // and a list with the arguments int and bool both read "[int]".
  for (const Case& c : cases) EXPECT_EQ(tyText(c.t), c.display) << showTypeCon(c.t);
}

TEST(TypeText, NamesAndTags) {
  EXPECT_EQ(tnameText(mkSymName(0)), "t0");
  EXPECT_EQ(tnameText(mkIdName("alpha")), "alpha");
  // Quotes and backslashes inside the name are escaped, so a"b\c is written with one more
  // backslash before each of them.
  EXPECT_EQ(showTName(mkIdName("a\"b\\c")), "Id \"a\\\"b\\\\c\"");
  EXPECT_EQ(showTName(mkSymName(7)), "Sym 7");
  EXPECT_EQ(showTName(mkSymName(-3)), "Sym (-3)");
  EXPECT_EQ(tagshow(mkTsize(8)), "TSIZE8");
  EXPECT_EQ(tagText(mkTsize(8)), "{size 8}");
  EXPECT_EQ(tagshow(mkTdata("Pair")), "Tdata Pair");
  EXPECT_EQ(tagshow(tag(TagKind::Tspace)), "Tspace");
  EXPECT_EQ(tagText(tag(TagKind::Ttuple)), "tuple");
  // The tag and its arguments are passed separately here, without a term built around them.
  EXPECT_EQ(showTypeSource(tag(TagKind::Tword), {sz(32)}), "(word {size 32})");
}

TEST(TypeText, Precedence) {
  TypeP arrow = mkTarrow(intTy(), intTy());
  EXPECT_EQ(precOf(arrow), 0);
  EXPECT_EQ(precOf(intTy()), 10);
  EXPECT_EQ(precOf(var("a")), 10);
  // The second type is the one shown, the first its surroundings. It stays bare only when its
  // precedence is higher than theirs: 10 against 0 gives "int", while equal values, 0 against 0 or
  // 10 against 10, give parentheses.
  EXPECT_EQ(showPrec(arrow, intTy()), "int");
  EXPECT_EQ(showPrec(arrow, arrow), "(int->int)");
  EXPECT_EQ(showPrec(intTy(), intTy()), "(int)");
  EXPECT_EQ(showPrec(intTy(), arrow), "(int->int)");
}

TEST(AnnotText, KindsAndSets) {
  using namespace AbsSyn;
  struct Case {
    Annot a;
    const char* text;
  };
  // Texts are quoted with quotes and line breaks escaped, so an annotation stays on one line.
  // Negative numbers get parentheses, zero does not.
  const Case cases[] = {
      {AType{mkTarrow(intTy(), boolTy())}, "AType int->bool"},
      {AComment{"say \"hi\"\n"}, "AComment \"say \\\"hi\\\"\\n\""},
      {ALex{12, 7}, "ALex 12 7"},
      {ALex{-1, 3}, "ALex (-1) 3"},
      {ADest{-1}, "ADest (-1)"},
      {AFunProp{mkListTy(intTy())}, "AFunProp [int]"},
      {AMaxVars{3}, "AMaxVars 3"},
      {AFrameDepth{0}, "AFrameDepth 0"},
      {ARax5Signal{-2, "s"}, "ARax5Signal (-2) \"s\""},
  };
  for (const Case& c : cases) EXPECT_EQ(showAnnot(c.a), c.text);
  // The annotations keep the order in which they were given.
  EXPECT_EQ(showAnnots(Annots({AType{intTy()}, ADest{-1}})), "<<AType int, ADest (-1)>>");
  EXPECT_EQ(showAnnots(Annots({ALex{1, 2}})), "<<ALex 1 2>>");
  // An empty set gives no text at all, not even the angle brackets, whether made by default or
  // from an empty list.
  EXPECT_EQ(showAnnots(Annots()), "");
  EXPECT_EQ(showAnnots(Annots(std::vector<Annot>{})), "");
}

}  // namespace

}  // namespace type_text_test
