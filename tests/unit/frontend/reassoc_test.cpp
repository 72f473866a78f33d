#include "frontend/reassoc.h"

#include <gtest/gtest.h>

#include <string>

#include "fatal_text.h"
#include "frontend/precedence.h"

namespace reassoc_test {

using namespace AbsSyn;
using namespace OpPrec;

namespace {

// An application whose annotation set carries a tag (as a line number), so
// that the tests see which node's set ends up where.
ExpP ap(const std::string& name, Exps args, int64_t tag = 0) {
  return mkExp(ApE{name, std::move(args)}, Annots({ALex{tag, 0}}));
}
ExpP ap(const std::string& name, ExpP a, ExpP b, int64_t tag = 0) { return ap(name, Exps{a, b}, tag); }
ExpP id(const std::string& name) { return mkExp(IdE{name}); }

// name#tag[operands]; identifiers by name, any other node as "_".
std::string show(const ExpP& e) {
  if (const IdE* i = as<IdE>(e)) return i->name;
  const ApE* a = as<ApE>(e);
  if (!a) return "_";
  std::string out = a->name + "#" + std::to_string(std::get<ALex>(e->annots.list().at(0)).line) + "[";
  for (size_t k = 0; k < a->args.size(); ++k) out += (k ? "," : "") + show(a->args[k]);
  return out + "]";
}

const ExpP a = id("a"), b = id("b"), c = id("c"), d = id("d");

}  // namespace

TEST(Reassoc, Regroups) {
  struct Case {
    ExpP in;
    std::string out;
  } cases[] = {
      {ap("-", a, ap("-", b, c, 2), 1), "-#2[-#1[a,b],c]"},
      {ap("-", a, ap("-", ap("-", b, c, 3), d, 2), 1), "-#2[-#3[-#1[a,b],c],d]"},
      {ap("*", a, ap("+", b, c, 2), 1), "+#2[*#1[a,b],c]"},
      {ap("+", a, ap("*", b, c, 2), 1), "+#1[a,*#2[b,c]]"},
      {ap("+", a, ap("++", b, c, 2), 1), "++#2[+#1[a,b],c]"},
      {ap("++", a, ap("++", b, c, 2), 1), "++#1[a,++#2[b,c]]"},
      {ap("$", id("f"), ap("$", id("g"), id("x"), 2), 1), "$#1[f,$#2[g,x]]"},
      // The regrouped left node is regrouped again: a * (b + c) * d, built
      // as "*"[a, "+"[b, "*"[c, d]]], is (a * b) + (c * d).
      {ap("*", a, ap("+", b, ap("*", c, d, 3), 2), 1), "+#2[*#1[a,b],*#3[c,d]]"},
      // Precedence 9 above 4: both applications move.
      {ap(".", a, ap("==", b, c, 2), 1), "==#2[.#1[a,b],c]"},
      {ap("&&", a, ap("||", b, c, 2), 1), "||#2[&&#1[a,b],c]"},
      {ap("==.d", a, ap("&&", b, c, 2), 1), "&&#2[==.d#1[a,b],c]"},
      // Names outside the table, and nodes that are not infix chains.
      {ap("*", a, ap("+++", b, c, 2), 1), "*#1[a,+++#2[b,c]]"},
      {ap("+++", a, ap("*", b, c, 2), 1), "+++#1[a,*#2[b,c]]"},
      {ap("==", a, ap("mod.i", b, c, 2), 1), "==#1[a,mod.i#2[b,c]]"},
      {ap("-", Exps{a, ap("-", b, c, 2), d}, 1), "-#1[a,-#2[b,c],d]"},
      {ap("-", Exps{ap("-", b, c, 2)}, 1), "-#1[-#2[b,c]]"},
      {ap("-", a, ap("-", Exps{b}, 2), 1), "-#1[a,-#2[b]]"},
      {ap("-", a, mkExp(BrackE{ap("-", b, c, 2)}), 1), "-#1[a,_]"},
      {ap("==", a, mkExp(IntE{1}), 1), "==#1[a,_]"},
      {a, "a"},
  };
  for (const Case& k : cases) EXPECT_EQ(show(reassocInfix(k.in)), k.out) << k.out;
}

TEST(Reassoc, AmbiguousChains) {
  struct Case {
    std::string f, g;
  } cases[] = {{"==", "=="}, {"*", "/"},    {"/", "/"},    {"^", "^"},
               {"**", "^|"}, {"elem", "<"}, {"\\\\", ":"}, {"div", "*"}};
  for (const Case& k : cases)
    EXPECT_EQ(orvotest::fatalText([&] { reassocInfix(ap(k.f, a, ap(k.g, b, c))); }),
              "incorrect use of associative operators " + k.f + " and " + k.g);
}

TEST(Reassoc, Tables) {
  EXPECT_EQ(opPrecTable.size(), 52u);
  EXPECT_EQ(opPrecedence("&&"), 3);
  EXPECT_EQ(opPrecedence("$"), 0);
  EXPECT_EQ(opPrecedence("==.d"), 4);
  EXPECT_EQ(opPrecedence("\\\\"), 5);
  EXPECT_EQ(opPrecedence("\\"), -1);
  EXPECT_EQ(opPrecedence("foo"), -1);
  EXPECT_EQ(opPrecedence("DIV"), -1);
  EXPECT_EQ(opAssociativity("**"), Assoc::NonAssoc);
  EXPECT_EQ(opAssociativity("!!"), Assoc::RAssoc);
  EXPECT_EQ(opAssociativity("-.f"), Assoc::LAssoc);
  EXPECT_EQ(opAssociativity("foo"), Assoc::NonAssoc);
  for (const char* name : {"+", "div", "mod", "notElem", "$", "mod.i", "div.i"})
    EXPECT_TRUE(isInfixOpName(name)) << name;
  for (const char* name : {"div.n", "mod.n", "+++", ""}) EXPECT_FALSE(isInfixOpName(name)) << name;
}

}  // namespace reassoc_test
