/*
 * Checks the queries that read a declaration's arity or name and those that collect the names an
 * expression uses. The collectors return lists, so the expected values fix order and repetitions
 * as well as content. Names bound by patterns or by a let are taken out, which leaves the names
 * that refer to something outside.
 */
#include "frontend/decl_utils.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "tree_builder.h"

namespace decl_utils_test {

using namespace orvotest::tree;

namespace {

TEST(DeclArity, CountsPatternsOfTheFirstClause) {
  EXPECT_EQ(declArity(fun("f", {}, num(1))), 0);
  EXPECT_EQ(declArity(fun("f", {id("a"), id("b"), id("c")}, num(1))), 3);
  // The first clause has two patterns and the second has one; the answer 2 shows that later
  // clauses are not consulted.
  EXPECT_EQ(declArity(mfun("f", {{{id("a"), id("b")}, num(1)}, {{id("c")}, num(2)}})), 2);
}

TEST(DeclArity, FailsOnOtherDeclarations) {
  // An argument-less definition made with fun0 fails here, while a plain equation without patterns
  // has arity 0. An MFunD without clauses fails too, having no first clause to count.
  for (const DeclP& d : {fun0("f", num(1)), mfun("f", {}), constant("c", num(1)), noDecl()})
    EXPECT_EQ(orvotest::fatalText([&] { declArity(d); }), "arity of unknow declaration");
}

TEST(DeclName, FunctionsAndBoxesOnly) {
  EXPECT_EQ(declName(box("b", unfair({}))), "b");
  EXPECT_EQ(declName(fun("f", {id("x")}, id("x"))), "f");
  // Unlike the arity, the name is available even without clauses.
  EXPECT_EQ(declName(mfun("m", {})), "m");
  EXPECT_EQ(declName(fun0("z", num(0))), "z");
  EXPECT_EQ(declName(constant("c", num(1))), std::nullopt);
  EXPECT_EQ(declName(funType("f", intT())), std::nullopt);
}

struct NamesCase {
  const char* what;
  ExpP exp;
  Names want;
};

// Repetitions survive in plain expressions but are removed within a let or a case alternative. A
// let lists the names of its body before those of its declarations: in the first let case the body
// "f b" leaves b once f is bound, then g follows from f's definition, whose pattern binds a.
TEST(ExpNames, Table) {
  const NamesCase cases[] = {
      {"repetitions remain", ifE(id("x"), id("x"), id("y")), {"x", "x", "y"}},
      {"applied name first", ap("f", {id("x"), ap("g", {})}), {"f", "x", "g"}},
      {"as-pattern", asE("a", tuple({id("p"), id("q")})), {"a", "p", "q"}},
      {"let: bound name out, uses of its function in",
       let({fun("f", {id("a")}, ap("g", {id("a")}))}, ap("f", {id("b")})),
       {"b", "g"}},
      {"let: clauses and argument-less functions",
       let({mfun("h", {{{id("a")}, ap("k", {id("a"), id("h")})}}), fun0("z", id("w"))}, id("z")),
       {"k", "w"}},
      {"let: body names once", let({}, ap("+", {id("x"), id("x")})), {"+", "x"}},
      {"case: patterns bind",
       caseE(id("s"), {{tuple({id("x"), id("y")}), ap("h", {id("x"), id("y")})}, {id("z"), id("z")}}),
       {"s", "h"}},
      {"type ascription", typed(ap("f", {id("x")}), intT()), {"f", "x"}},
      {"coercion", coerce(id("x"), intT()), {"x"}},
      {"raise", raise("E", ap("f", {id("x")})), {"f", "x"}},
      {"profile and verify", profile(verify(id("x"))), {"x"}},
      {"trace", trace(id("a"), id("b")), {"a", "b"}},
      {"within", within(id("x"), id("n"), "Timeout"), {"x", "n"}},
      {"fn: its patterns bind", fn({{{id("x")}, ap("f", {id("x"), id("y")})}}), {"f", "y"}},
      {"constructor and list forms", constr("C", {elist({id("x")})}), {"x"}},
      {"global let", glet({fun0("v", id("u"))}, ap("v", {id("w")})), {"w", "u"}},
      {"marked call", apTC("f", 0, 0, {id("x")}), {"f", "x"}},
      {"macro mark", macroE(id("m")), {"m"}},
      {"literals", tuple({num(1), nat(2), boolE(true)}), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(expNames(c.exp), c.want) << c.what;
}

TEST(CaseFreeNames, PerAlternative) {
  // The first alternative binds x and counts y once, giving g and y; the second binds its only
  // name; the third binds u and gives y again. Repetitions are thus removed within an alternative,
  // not across them.
  Matches alts = {{id("x"), ap("g", {id("x"), id("y"), id("y")})}, {tuple({id("y")}), id("y")}, {id("u"), id("y")}};
  EXPECT_EQ(caseFreeNames(alts), (Names{"g", "y", "y"}));
}

TEST(AstDeclQuery, PerClause) {
  std::vector<Clause> clauses = {{{id("x")}, ap("g", {id("x"), id("x")})}, {{id("y")}, ap("f", {id("y")})}};
  EXPECT_EQ(astDeclQuery(clauses), (Names{"g", "f"}));
  EXPECT_EQ(astDeclQuery({}), Names{});
  // Two clauses that each call g yield it twice, for the same reason.
  EXPECT_EQ(astDeclQuery({{{id("x")}, ap("g", {})}, {{id("x")}, ap("g", {})}}), (Names{"g", "g"}));
}

// A recursive call under any expression form makes the function recursive.
TEST(AstDeclQuery, SeesCallsUnderEveryForm) {
  // The clause pattern binds n, so f is the name to look for. In the let form the call stands only
  // in the definition of v, not in the body.
  const ExpP call = ap("f", {id("n")});
  for (const ExpP& body :
       {typed(call, intT()), coerce(call, intT()), raise("E", call), profile(call), trace(call, id("n")), verify(call),
        within(id("n"), call), let({fun0("v", call)}, id("v"))}) {
    Names used = astDeclQuery({{{id("n")}, body}});
    EXPECT_NE(std::find(used.begin(), used.end(), "f"), used.end());
  }
}

}  // namespace

}  // namespace decl_utils_test
