/*
 * Exercises the handling of union types: turning their constructors into declarations, checking
 * the names and argument counts in their definitions, and looking constructors up by name. Most
 * problems are appended as findings, while a form with no place in a union stops the check. The
 * constructor names found are returned as an extended scope.
 */
#include "checks/unions.h"

#include <gtest/gtest.h>

#include "checks/decl_finder.h"
#include "checks_trees.h"

namespace unions_test {

using namespace orvotest::tree;
using orvotest::fatalText;

namespace {

// The same list goes in twice, first and last. ConstructorNamesJoinTheScope leaves the first one
// empty and still gets the constructor names back, so those come from the last.
std::string unionErrs(const Decls& unions, NameSet declared = NameSet()) {
  return errsOf([&](std::string& errs) { checkunions(unions, declared, errs, unions); });
}

TEST(UnionToDecl, OneDeclarationPerConstructor) {
  DeclP u = unionD("U", {}, {{"C", {}}, {"D", {intT(), intT(), natT()}}});
  DeclP v = unionD("V", {"a"}, {{"E", {varT("a")}}});
  // Arguments are named by position whatever their type, starting again at a0 for each
  // constructor. A union without constructors contributes nothing.
  EXPECT_EQ(uniontodecl({u, unionD("Empty", {}, {}), v}),
            (Decls{constrD("C", {}), constrD("D", {id("a0"), id("a1"), id("a2")}), constrD("E", {id("a0")})}));
  EXPECT_EQ(fatalText([] { uniontodecl({exnD("X")}); }).rfind("PANIC: uniontodecl: ", 0), 0u);
}

// List has one parameter, so two arguments are too many and none too few; the message then ends in
// a blank where the arguments would stand. The type variable a takes no arguments at all. A
// parameter named three times is reported twice, once per repeat.
TEST(CheckUnions, Findings) {
  DeclP list = unionD("List", {"a"}, {{"Nil", {}}, {"Cons", {varT("a"), con("List", {varT("a")})}}});
  struct Case {
    Decls unions;
    std::string errs;
  } cases[] = {
      {{list}, ""},
      {{unionD("U1", {}, {{"C", {}}}), unionD("U2", {}, {{"C", {intT()}}})}, "{-already-}U2: C declared already\n"},
      {{unionD("T", {"a"}, {{"K", {varT("b")}}})}, "{-VarT-} T: b not declared\n"},
      // The arguments of an undeclared type are still examined.
      {{unionD("T", {}, {{"K", {con("Foo", {varT("z")})}}})},
       "{-UNIOND-} T: Foo not declared\n{-VarT-} T: z not declared\n"},
      {{list, unionD("T", {}, {{"K", {con("List", {intT(), intT()})}}})}, "T: too many args: List int 32 int 32\n"},
      {{list, unionD("T", {}, {{"K", {listT(con("List"))}}})}, "T: too few args: List \n"},
      {{unionD("T", {"a"}, {{"K", {con("a", {intT()}), con("a")}}})}, "T: too many args: a\n"},
      {{unionD("T", {"a", "a", "a"}, {})}, "{-already-}T: a declared already\n{-already-}T: a declared already\n"},
      // A union named later, and itself, may be used; vectors and tuples are looked into.
      {{unionD("A", {}, {{"MkA", {con("B"), con("A")}}}), unionD("B", {}, {{"MkB", {tupleT({vecT(4, varT("q"))})}}})},
       "{-VarT-} B: q not declared\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(unionErrs(c.unions), c.errs) << c.errs;
  // A constructor named like a name declared before.
  EXPECT_EQ(unionErrs({unionD("U", {}, {{"f", {}}})}, with(NameSet(), "f")), "{-already-}U: f declared already\n");
  // A function type as constructor argument is a fatal stop, not a finding.
  EXPECT_EQ(unionErrs({unionD("T", {}, {{"K", {funT(intT(), intT())}}})}), "stop: checkconstrarg: (int 32->int 32)");
}

TEST(CheckUnions, ConstructorNamesJoinTheScope) {
  std::string errs;
  NameSet names = checkunions({}, with(NameSet(), "f"), errs, {unionD("U", {}, {{"A", {}}, {"B", {}}})});
  EXPECT_TRUE(has(names, "A") && has(names, "B") && has(names, "f"));
}

TEST(DeclFinder, FirstDeclarationOfANameWins) {
  DeclP c1 = constrD("C", {}), c2 = constrD("C", {id("a0")}), e = exnD("E");
  DeclFinder finder({c1, e, c2, mfun("f", {}), unionD("U", {}, {}), fun("g", {}, num(0))});
  EXPECT_TRUE(finder.funfind("C").same(c1));
  EXPECT_TRUE(finder.funfind("E").same(e));
  EXPECT_TRUE(as<FunD>(finder.funfind("g")));
  // A failed lookup yields a NoDecl node, not a null pointer.
  EXPECT_TRUE(as<NoDecl>(finder.funfind("nothing")));
  EXPECT_TRUE(as<NoDecl>(DeclFinder({}).funfind("C")));
  // Constants and clauses with patterns are refused as soon as the finder is built, while the
  // pattern-less clause g above is accepted.
  EXPECT_EQ(fatalText([] { DeclFinder({constant("k", num(1))}); }).rfind("funfind: ", 0), 0u);
  EXPECT_EQ(fatalText([] { DeclFinder({fun("f", {id("x")}, num(1))}); }).rfind("funfind: ", 0), 0u);
}

}  // namespace

}  // namespace unions_test
