/*
 * Checks two analyses over syntax trees: maxVars, which counts variables in patterns, and
 * freeVars, which lists the names an expression, rule list, body or declaration uses but does not
 * bind. Most tests are tables run by one loop, with the case's label printed on failure. Expected
 * name lists are compared in order, so they also fix the traversal order and where repetitions are
 * dropped.
 */
#include "syntax/free_vars.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "syntax/max_vars.h"

namespace free_vars_test {

using namespace AbsSyn;

namespace {

// These builders make nodes without annotations and keep the tables below short.
ExpP id(const std::string& n) { return mkExp(IdE{n}); }
ExpP ap(const std::string& f, Exps args) { return mkExp(ApE{f, std::move(args)}); }
ExpP num(int64_t n) { return mkExp(IntE{n}); }
ExpP tuple(Exps es) { return mkExp(TupleE{std::move(es)}); }

// Only names that look like variables count: in Cons applied to x, y and 1 the result is 2, since
// neither the constructor nor the literal adds anything. In the case expression x, a and b make 3,
// while the scrutinee s and the results r and q are left out.
TEST(MaxVars, CountsPatternVariables) {
  struct Case {
    const char* what;
    ExpP e;
    int64_t n;
  } cases[] = {
      {"constructor application", ap("Cons", {id("x"), id("y"), num(1)}), 2},
      {"constructor name", id("Nil"), 0},
      {"generated name", id("?t_3"), 0},
      {"empty name", id(""), 0},
      {"non-ASCII constructor", id("\u00C9t"), 0},
      {"as-name not counted", mkExp(AsE{"a", id("x")}), 1},
      {"case sums all rule patterns", mkExp(CaseE{id("s"), {{id("x"), id("r")}, {tuple({id("a"), id("b")}), id("q")}}}),
       3},
      {"let counts the body only", mkExp(LetE{{mkDecl(FunD0{"y", id("z")})}, id("x")}), 1},
      {"tail call counted as an application", mkExp(ApETC{"f", 1, 2, {id("x"), id("y")}}), 2},
      {"vector value", mkExp(EVectorE{3, {id("x"), id("y"), id("Z")}}), 2},
      {"within", mkExp(WithinE{id("x"), id("y"), "E"}), 2},
      {"conditional", mkExp(IfE{id("x"), id("y"), id("z")}), 3},
      {"function", mkExp(FnE{{{{id("x")}, id("x")}}}), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(maxVars(c.e), c.n) << c.what;
}

// A name keeps the place of its first use. Binding is handled clause by clause: the first function
// clause gives f, y after x is removed, and the second gives x because it binds only y, so x is
// free in the whole. An applied name is listed even when it is a constructor, as the as-pattern
// case shows, whereas ConstrE leaves its own name out.
TEST(FreeVars, Expressions) {
  struct Case {
    const char* what;
    ExpP e;
    Names fv;
  } cases[] = {
      {"application, repetition dropped", ap("f", {id("x"), id("x")}), {"f", "x"}},
      {"operators are names", ap("+", {id("x"), num(1)}), {"+", "x"}},
      {"case removes pattern names", mkExp(CaseE{id("s"), {{id("x"), ap("g", {id("x"), id("y")})}}}), {"s", "g", "y"}},
      {"let-bound names stay", mkExp(LetE{{mkDecl(FunD0{"x", num(1)})}, id("x")}), {"x"}},
      {"let declarations after the body",
       mkExp(GLetE{{mkDecl(FunD0{"v", ap("h", {id("w")})})}, id("x")}),
       {"x", "h", "w"}},
      {"constructor name excluded", mkExp(ConstrE{"Cons", {id("x"), id("y"), id("x")}}), {"x", "y"}},
      {"as-pattern", mkExp(AsE{"a", ap("Cons", {id("a"), id("b")})}), {"a", "Cons", "b"}},
      {"exception name excluded", mkExp(RaiseE{"E", id("x")}), {"x"}},
      {"within", mkExp(WithinE{id("x"), ap("t", {id("x")}), "E"}), {"x", "t"}},
      {"tuple", tuple({id("x"), id("y"), id("x")}), {"x", "y"}},
      {"function clauses",
       mkExp(FnE{{{{id("x")}, ap("f", {id("x"), id("y")})}, {{id("y")}, id("x")}}}),
       {"f", "y", "x"}},
      {"literal", mkExp(StringE{"s"}), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(freeVars(c.e), c.fv) << c.what;
  // maxVars accepts this tail-call node, but freeVars stops on it with a fatal error that names
  // its kind number, 43.
  EXPECT_EQ(orvotest::fatalText([] {
              freeVars(mkExp(ApETC{"f", 0, 0, {}}));
            }),
            "freeVars not implemented for expression of kind 43");
}

TEST(FreeVars, ListsKeepRepetitions) {
  // The list overloads join the names of their elements without dropping repetitions, unlike an
  // application with the same two arguments.
  EXPECT_EQ(freeVars(Exps{id("x"), id("x")}), (Names{"x", "x"}));
  // The first rule binds x and leaves f; the second binds only y and leaves f, x. Joined, they
  // give f, f, x.
  Matches rules = {{id("x"), ap("f", {id("x")})}, {id("y"), ap("f", {id("x")})}};
  EXPECT_EQ(freeVars(rules), (Names{"f", "f", "x"}));
}

TEST(FreeVars, Declarations) {
  // In order: a rule, no bound, a handler and two local functions. The rule gives f, y once its x
  // is removed, and the functions add y and q, so the box case expects f, y, q.
  Body body = UnfairB{{{id("x"), ap("f", {id("x"), id("y")})}},
                      std::nullopt,
                      {{"E", id("p"), id("handled")}},
                      {mkDecl(FunD0{"h", id("y")}), mkDecl(FunD0{"k", id("q")})}};
  // A declaration's own name is removed from its body's names, so g applied to z leaves just z.
  // For the recursive clauses the joined list is f, f; removing one f leaves the other. With a
  // single recursive call the list is f, z, z, which ends as z.
  struct Case {
    const char* what;
    DeclP d;
    Names fv;
  } cases[] = {
      {"clause", mkDecl(FunD{"f", {id("x")}, ap("f", {id("x"), id("y")})}), {"y"}},
      {"constant", mkDecl(ConstantD{"c", mkExp(BrackE{id("c")})}), {}},
      {"trace keeps both", mkDecl(TraceD{"a", "a"}), {"a", "a"}},
      {"export keeps repetitions", mkDecl(ExportD{{"a", "b", "a"}}), {"a", "b", "a"}},
      {"wire", mkDecl(WireD{"b", {ConnectL{"c", "o", {}, {}}}, {}}), {"b"}},
      {"binding", mkDecl(FunD0{"g", ap("g", {id("z")})}), {"z"}},
      {"expression", mkDecl(ExprD{id("x")}), {"x"}},
      {"union", mkDecl(UnionD{"u", {"a"}, {Constr{"C", {}}}}), {}},
      // Handlers and bounds contribute nothing; repetitions across rules and
      // declarations are dropped.
      {"box", mkDecl(BoxD{"b", {}, {}, {}, body, {}}), {"f", "y", "q"}},
      // The clauses' names are joined, the function's name removed once, and
      // only then repetitions dropped: a recursion in two clauses stays free.
      {"recursive clauses",
       mkDecl(MFunD{"f", {{{id("x")}, ap("f", {id("x")})}, {{id("y")}, ap("f", {id("y")})}}}),
       {"f"}},
      {"one recursive clause", mkDecl(MFunD{"f", {{{id("x")}, ap("f", {id("z")})}, {{id("y")}, id("z")}}}), {"z"}},
  };
  for (const auto& c : cases) EXPECT_EQ(freeVars(c.d), c.fv) << c.what;
}

TEST(FreeVars, SemiFairBodyOrder) {
  // The two rule groups come first, then the declarations. The groups give r1 and then r2, r1; the
  // repeated r1 is dropped, and r3 from the declaration comes last.
  Body b = RFairB{
      {{id("a"), id("r1")}}, {{id("b"), ap("r2", {id("r1")})}}, std::nullopt, {}, {mkDecl(FunD0{"d", id("r3")})}};
  EXPECT_EQ(freeVars(b), (Names{"r1", "r2", "r3"}));
}

// These kinds of declaration have no free-variable rule, so asking for one is a fatal error; the
// message ends in the declaration's kind number, such as 37 for noDecl.
TEST(FreeVars, UndefinedDeclarations) {
  struct Case {
    DeclP d;
    const char* msg;
  } cases[] = {
      {mkDecl(ImportD{"m", {"a"}}), "freeVars undefined for 10"},
      {mkDecl(TemplateD{"b", {}, {}, {}, UnfairB{}, {}}), "freeVars undefined for 26"},
      {noDecl(), "freeVars undefined for 37"},
      {mkDecl(ConstrD{"C", {}}), "freeVars undefined for 38"},
  };
  for (const auto& c : cases) EXPECT_EQ(orvotest::fatalText([&] { freeVars(c.d); }), c.msg);
}

}  // namespace

}  // namespace free_vars_test
