/*
 * Checks the tables that macro expansion looks names up in: macros with constants, template boxes,
 * and wiring macros. Each is collected from a mixed list of declarations, keeps their order within
 * a kind and leaves other kinds out.
 */
#include "macros/macro_env.h"

#include <gtest/gtest.h>

#include "tree_builder.h"

namespace macro_env_test {

using namespace orvotest::tree;

namespace {

DeclP rawWireMac(std::string n, Names ps, DeclP body) { return mkDecl(RawWireMacD{std::move(n), std::move(ps), body}); }

TEST(MacroEnv, EmptyList) {
  EXPECT_TRUE(macroEnv({}).empty());
  EXPECT_TRUE(templateBoxes({}).empty());
  EXPECT_TRUE(wireMacros({}).empty());
}

TEST(MacroEnv, MacrosBeforeConstantsFirstEntryWins) {
  Decls ds = {constant("c", num(1)),     macro("c", {"x"}, id("x")), macro("m", {}, num(2)),
              macro("m", {"a"}, num(3)), constant("k", num(4)),      fun("f", {id("x")}, id("x"))};
  MacroEnv env = macroEnv(ds);
  // All macros come first, then the constants as entries without parameters. Duplicates stay in
  // the table; a lookup takes the first match, so c finds the macro and m gives 2.
  MacroEnv want = {
      {"c", {{"x"}, id("x")}}, {"m", {{}, num(2)}}, {"m", {{"a"}, num(3)}}, {"c", {{}, num(1)}}, {"k", {{}, num(4)}}};
  EXPECT_EQ(env, want);
  ASSERT_NE(lookupMacro(env, "c"), nullptr);
  EXPECT_EQ(lookupMacro(env, "c")->second.first, Names{"x"});
  EXPECT_EQ(lookupMacro(env, "m")->second.second, num(2));
  EXPECT_EQ(lookupMacro(env, "C"), nullptr);
}

TEST(MacroEnv, ConstantsOnly) {
  EXPECT_EQ(macroEnv({constant("a", num(1)), constant("b", num(2))}),
            (MacroEnv{{"a", {{}, num(1)}}, {"b", {{}, num(2)}}}));
}

TEST(Collectors, PickOneKindInOrder) {
  Body body = unfair({{id("x"), id("x")}});
  std::vector<PortGroup> ins = {{{"i"}, intT()}};
  DeclP b1 = box("b1", body), b2 = box("b2", body), c = constant("c", num(1));
  DeclP tmpl = boxTemplate("t", body, ins, ins);
  DeclP mac = rawWireMac("w", {"p"}, wire("W"));
  Decls ds = {
      b1, tmpl, c, typeD("T", intT()), mac, wire("b1"), b2, fun("f", {id("x")}, id("x")), macro("m", {}, num(1))};

  // The template t comes back as an ordinary box, while b1 and b2 are not collected.
  EXPECT_EQ(templateBoxes(ds), Decls{box("t", body, ins, ins)});
  WireMacroTable table = wireMacros(ds);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].first, "w");
  EXPECT_EQ(table[0].second.first, Names{"p"});
  EXPECT_TRUE(table[0].second.second.same(as<RawWireMacD>(mac)->body));
  // The lookup points into the table itself, so its result is valid only as long as the table is.
  EXPECT_EQ(lookupMacro(table, "w"), &table[0]);
}

}  // namespace

}  // namespace macro_env_test
