/*
 * Checks small questions asked about syntax nodes and names: which kind a declaration is, what it
 * is called, and what the spelling of a name tells. The tests are mostly tables with one row per
 * input and the expected answers beside it. Declaration queries look at the node's variant, while
 * name queries look only at the characters, counted as code points. The one query here that can
 * fail fatally is nameofD, which accepts just some declaration kinds.
 */
#include "syntax/queries.h"

#include <gtest/gtest.h>

#include "fatal_text.h"

namespace queries_test {

using namespace AbsSyn;

namespace {

ExpP undef() { return mkExp(UndefE{}); }
TypeP intT() { return mkType(IntT{32}); }

TEST(Queries, DeclarationVariantTests) {
  struct Case {
    // The rows fill these flags by position, so a new flag must be added at the same place in the
    // struct and in the rows.
    DeclP d;
    bool box, expr, fun, funType, union_, wire, typeDecl, funDecl;
  } cases[] = {
      {mkDecl(BoxD{"b", {}, {}, {}, UnfairB{}, {}}), 1, 0, 0, 0, 0, 0, 0, 0},
      {mkDecl(TemplateD{"b", {}, {}, {}, UnfairB{}, {}}), 0, 0, 0, 0, 0, 0, 0, 0},
      {mkDecl(ExprD{undef()}), 0, 1, 0, 0, 0, 0, 0, 0},
      {mkDecl(FunD{"f", {}, undef()}), 0, 0, 1, 0, 0, 0, 0, 1},
      {mkDecl(FunTypeD{"f", intT()}), 0, 0, 0, 1, 0, 0, 1, 0},
      {mkDecl(UnionD{"u", {}, {}}), 0, 0, 0, 0, 1, 0, 1, 0},
      {mkDecl(TypeD{"t", intT()}), 0, 0, 0, 0, 0, 0, 1, 0},
      {mkDecl(WireD{"b", {}, {}}), 0, 0, 0, 0, 0, 1, 0, 0},
      {mkDecl(ConstantD{"c", undef()}), 0, 0, 0, 0, 0, 0, 0, 1},
      {mkDecl(MFunD{"f", {}}), 0, 0, 0, 0, 0, 0, 0, 1},
      {mkDecl(FunD0{"f", undef()}), 0, 0, 0, 0, 0, 0, 0, 1},
      {noDecl(), 0, 0, 0, 0, 0, 0, 0, 0},
  };
  // The grouped tests are wider than the single-kind ones. isFunDecl also accepts ConstantD, MFunD
  // and FunD0, for which isFunD is false, and isTypeDecl takes in FunTypeD, UnionD and TypeD.
  // TemplateD has the same fields as BoxD but is not a box.
  for (const auto& c : cases) {
    SCOPED_TRACE(fromEnum(c.d));
    EXPECT_EQ(isBoxD(c.d), c.box);
    EXPECT_EQ(isExprD(c.d), c.expr);
    EXPECT_EQ(isFunD(c.d), c.fun);
    EXPECT_EQ(isFunTypeD(c.d), c.funType);
    EXPECT_EQ(isUnionD(c.d), c.union_);
    EXPECT_EQ(isWireD(c.d), c.wire);
    EXPECT_EQ(isTypeDecl(c.d), c.typeDecl);
    EXPECT_EQ(isFunDecl(c.d), c.funDecl);
  }
  EXPECT_TRUE(isUndefE(undef()));
  EXPECT_FALSE(isUndefE(mkExp(WildE{})));
}

TEST(Queries, DeclarationNames) {
  EXPECT_EQ(nameofD(mkDecl(BoxD{"b", {}, {}, {}, UnfairB{}, {}})), "b");
  EXPECT_EQ(nameofD(mkDecl(ConstantD{"c", undef()})), "c");
  EXPECT_EQ(nameofD(mkDecl(FunD{"f", {}, undef()})), "f");
  EXPECT_EQ(nameofD(mkDecl(FunTypeD{"t", intT()})), "t");
  EXPECT_EQ(nameofD(mkDecl(MFunD{"m", {}})), "m");
  EXPECT_EQ(nameofD(mkDecl(FunD0{"g", undef()})), "g");
  // Having a name field is not enough: ExnD and UnionD both carry a name, and nameofD still panics
  // on them. Callers have to rule such kinds out first.
  EXPECT_EQ(orvotest::fatalText([] {
              nameofD(mkDecl(ExnD{"E", intT()}));
            }),
            "PANIC: nameofD undefined for AbsSyn constructor 4");
  EXPECT_EQ(orvotest::fatalText([] {
              nameofD(mkDecl(UnionD{"u", {}, {}}));
            }),
            "PANIC: nameofD undefined for AbsSyn constructor 21");
}

TEST(Queries, NameTests) {
  struct Case {
    std::string name;
    bool gen, upper, predA, predB;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"?", 1, 0, 0, 0},
      {"?x", 1, 0, 0, 0},
      {"x?", 0, 0, 0, 0},
      {"?k", 1, 0, 1, 0},
      {"?k_3", 1, 0, 1, 0},
      {"?f", 1, 0, 0, 1},
      {"f", 0, 0, 0, 0},
      {"k?", 0, 0, 0, 0},
      {"Cons", 0, 1, 0, 0},
      {"cons", 0, 0, 0, 0},
      {"?T", 1, 0, 0, 0},
      {"_x", 0, 0, 0, 0},
      // Code points, not bytes: upper-case and title-case letters only.
      {"\u00C9lan", 0, 1, 0, 0},    // É
      {"\u00E9lan", 0, 0, 0, 0},    // é
      {"\u0100", 0, 1, 0, 0},       // Ā
      {"\u0101", 0, 0, 0, 0},       // ā
      {"\u01C5x", 0, 1, 0, 0},      // ǅ, title case
      {"\u01C6x", 0, 0, 0, 0},      // ǆ, lower case
      {"\u03A9mega", 0, 1, 0, 0},   // Ω
      {"\u2167", 0, 0, 0, 0},       // Roman numeral eight: a number, not a letter
      {"\U0001D400x", 0, 1, 0, 0},  // mathematical bold A
  };
  // A leading "?" makes a generated name, and the two predicates then depend on the next letter: k
  // for the first, f for the second. Thus "?k_3" passes the first, while "k?" and plain "f" pass
  // neither. "?T" does not start upper-case, because its first character is the question mark.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isGenName(c.name), c.gen);
    EXPECT_EQ(startsUpper(c.name), c.upper);
    EXPECT_EQ(absSynNamePredA(c.name), c.predA);
    EXPECT_EQ(absSynNamePredB(c.name), c.predB);
  }
}

TEST(Queries, GenNameStem) {
  struct Case {
    std::string name, stem;
  } cases[] = {
      {"?f_main_12", "main"},
      {"?f_abc", "abc"},
      {"ab", ""},
      {"?f_", ""},
      {"", ""},
      // The first three characters are code points: "?", "é", "_".
      {"?\u00E9_x_y", "x"},
  };
  // The stem is what follows the first three characters, cut at an underscore. "?f_main_12" loses
  // "?f_", leaving "main_12" and then "main". In the last row a cut of three bytes would leave
  // "_x_y" and an empty stem, since é takes two bytes. Names of three characters or fewer give an
  // empty stem.
  for (const auto& c : cases) EXPECT_EQ(genNameStem(c.name), c.stem) << c.name;
}

TEST(Queries, BuiltinOperators) {
  for (const char* op : {"div", "^&", "^|", "+", ":", "**", "bittest", "bitxor", "rotr", "!="})
    EXPECT_TRUE(isBuiltinOp(op)) << op;
  // The whole name must match, with case: "bit" is only a prefix of "bittest", and "+.i" is
  // rejected although "+" is accepted.
  for (const char* op : {"+.i", "DIV", "not", "", "=", "^^", "bit"}) EXPECT_FALSE(isBuiltinOp(op)) << op;
}

}  // namespace

}  // namespace queries_test
