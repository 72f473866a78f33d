/*
 * Exercises the checks that names used in expressions, rules, definitions and handlers are
 * declared. Pattern variables are collected by checkpatt and added to the scope of the one result
 * they belong to. Findings are appended to a string and the walk continues, so one expression can
 * yield several messages in the order of its parts. Forms that must not occur stop the check
 * instead, which errsOf returns as text starting with "stop: ", letting one table hold both
 * outcomes.
 */
#include "checks/scopes.h"

#include <gtest/gtest.h>

#include "checks/patterns.h"
#include "checks_trees.h"
#include "printer/show_annot.h"

namespace scopes_test {

using namespace orvotest::tree;
using orvotest::fatalText;

namespace {

// A level with one function f and one exception E, checked inside box b.
struct Level {
  // defs receives only the exception names, while names also holds f.
  Definitions defs{withAll(NameSet(), Names{"E", "Div0"})};
  NameSet names = withAll(NameSet(), Names{"f", "E", "Div0"});

  std::string exp(const ExpP& e, const std::string& ctx = "b") const {
    return errsOf([&](std::string& errs) { checkexp(defs, ctx, names, errs, e); });
  }
  // The width is handed over as a callable, since checkrules asks for it only when there are
  // rules.
  std::string rules(const Matches& ms, size_t width) const {
    return errsOf([&](std::string& errs) { checkrules(defs, "b", names, errs, ms, [&] { return width; }); });
  }
  std::string defsText(const Decls& ds) const {
    return errsOf([&](std::string& errs) { checkdefs("", defs, names, errs, ds); });
  }
};

// max passes although Level does not list it, so built-in names are known separately. The operator
// + is tied to its operand count: with two it is found, with three it is itself reported as not
// declared.
TEST(CheckExp, NamesInScope) {
  Level l;
  struct Case {
    ExpP e;
    std::string errs;
  } cases[] = {
      {id("foo"), "b: foo not declared\n"},
      {id("max"), ""},
      {id("f"), ""},
      {ap("+", {id("f"), num(1)}), ""},
      {ap("+", {num(1), num(2), num(3)}), "b: + not declared\n"},
      {nil(), ""},
      // Undeclared g once, then its arguments.
      {ap("g", {id("zz"), id("f")}), "b: g not declared\nb: zz not declared\n"},
      // Argument counts are not compared.
      {ap("f", {num(1), num(2), num(3)}), ""},
      {constr("C", {id("y")}), "b: C not declared\nb: y not declared\n"},
      {ifE(id("a1"), id("a2"), id("a3")), "b: a1 not declared\nb: a2 not declared\nb: a3 not declared\n"},
      // Only the first field of these forms is looked at.
      {typed(id("t"), intT()), "b: t not declared\n"},
      {within(id("w"), id("notLooked")), "b: w not declared\n"},
      {trace(id("t1"), id("t2")), "b: t1 not declared\nb: t2 not declared\n"},
      {raise("E2", id("v")), "b: exception E2 not declared\nb: v not declared\n"},
      {raise("Div0", num(1)), ""},
      {mkExp(InStreamE{"s"}), "stop: checkexp: " + ShowAnnot::ashow(mkExp(InStreamE{"s"}))},
      {mkExp(TimeE{{5, "ms"}}), "stop: checkexp: " + ShowAnnot::ashow(mkExp(TimeE{{5, "ms"}}))},
  };
  for (const Case& c : cases) EXPECT_EQ(l.exp(c.e), c.errs) << ShowAnnot::ashow(c.e);
}

TEST(CheckExp, LetBindings) {
  Level l;
  // As the repair leaves them: one group per name.
  DeclP x1 = mfun("x", {{{}, num(1)}, {{}, num(2)}}), y = mfun("y", {{{}, id("z")}});
  // A pattern-less clause is a complete definition, so two of them in one group define x twice.
  EXPECT_EQ(l.exp(let({x1}, id("x"))), "b local: x declared already\n");
  // As written: one clause each.
  EXPECT_EQ(l.exp(let({fun("x", {}, num(1)), fun("x", {}, num(2))}, id("x"))), "b local: x declared already\n");
  // The name of the definition joins the context, giving "b y" for a finding inside y.
  EXPECT_EQ(l.exp(let({y}, id("y"))), "b y: z not declared\n");
  // Let names are visible in their own definitions and the body, not outside.
  DeclP rec = mfun("g", {{{id("n")}, ap("g", {id("n")})}});
  EXPECT_EQ(l.exp(tuple({let({rec}, ap("g", {num(1)})), id("g")})), "b: g not declared\n");
  // A let clause with patterns must already be in a group when it arrives here; left as a single
  // clause, it panics.
  EXPECT_EQ(l.exp(let({fun("x", {id("p")}, id("p"))}, num(1))).rfind("stop: PANIC: defname: ", 0), 0u);
}

// At width 2 a lone variable is accepted, since it can stand for the whole tuple, but a lone
// wildcard is too few. At width 0 a no-match pattern and the empty tuple fit, whereas a variable
// is one too many.
TEST(CheckRules, PatternWidths) {
  Level l;
  Match ab = {tuple({id("a"), id("b")}), ap("+", {id("a"), id("b")})};
  struct Case {
    Matches rules;
    size_t width;
    std::string errs;
  } cases[] = {
      {{ab, {tuple({id("a"), id("b"), id("c")}), id("c")}},
       2,
       "b: too many patts: " + ShowAnnot::ashow(tuple({id("a"), id("b"), id("c")})) + "\n"},
      {{ab, {id("x"), id("x")}}, 2, ""},
      {{ab, {wild(), num(0)}}, 2, "b: too few patts: " + ShowAnnot::ashow(wild()) + "\n"},
      {{{noMatch(), num(0)}, {tuple({}), num(1)}}, 0, ""},
      {{{id("v"), id("v")}}, 0, "b: too many patts: " + ShowAnnot::ashow(id("v")) + "\n"},
      // Each rule's variables are in scope of its own result only.
      {{{id("a"), id("a")}, {wild(), id("a")}}, 1, "b: a not declared\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(l.rules(c.rules, c.width), c.errs);
  // No rules: the width is never asked for.
  std::string errs;
  checkrules(l.defs, "b", l.names, errs, {}, []() -> size_t { throw std::logic_error("width asked for"); });
  EXPECT_EQ(errs, "");
}

TEST(CheckExp, CaseAlternatives) {
  Level l;
  ExpP c = caseE(id("f"), {{tuple({id("a"), id("b")}), id("a")}, {tuple({id("a"), id("b"), id("c")}), id("q")}});
  // The first alternative sets the width, here 2, so the tuple of three is reported. Its result is
  // still checked, which adds the message about q.
  EXPECT_EQ(l.exp(c),
            "b: too many patts: " + ShowAnnot::ashow(tuple({id("a"), id("b"), id("c")})) + "\nb: q not declared\n");
  // Without alternatives there is no first pattern to take the width from, so the check panics.
  EXPECT_EQ(l.exp(caseE(id("nope"), {})), "stop: PANIC: checkmatch: case without alternatives");
}

TEST(CheckDefs, TopLevelContexts) {
  Level l;
  // The function name is appended to the empty context with a blank between, hence the leading
  // space. A bare expression adds no name, so its message below starts with the colon.
  EXPECT_EQ(l.defsText({mfun("v", {{{}, id("w")}})}), " v: w not declared\n");
  // Clause variables do not reach the next clause.
  EXPECT_EQ(l.defsText({mfun("h", {{{id("x")}, id("x")}, {{id("y")}, id("x")}}), exprD(id("q"))}),
            " h: x not declared\n: q not declared\n");
}

TEST(CheckPatt, BoundVariables) {
  NameSet scope = withAll(NameSet(), Names{"f"});
  // Each run starts with a fresh Bound, so a repeated variable is found only within one pattern.
  // order lists the variables as they were first bound.
  auto run = [&](const ExpP& p, Names bound, std::string errs) {
    Bound b;
    std::string got;
    checkpatt(PatternScope{"", scope}, b, got, p);
    EXPECT_EQ(b.order, bound) << ShowAnnot::ashow(p);
    EXPECT_EQ(got, errs) << ShowAnnot::ashow(p);
  };
  // The second x is reported but not listed again.
  run(tuple({id("x"), id("y"), id("x")}), {"x", "y"}, "x declared already\n");
  // The name of an as-pattern is bound before the pattern inside it, so the inner p is the one
  // reported.
  run(asE("p", tuple({id("p"), id("q")})), {"p", "q"}, "p declared already\n");
  run(cons(id("x"), id("xs")), {"x", "xs"}, "");
  run(nil(), {}, "");
  run(constr("C", {id("a"), id("b")}), {"a", "b"}, "");
  run(tuple({wild(), wild(), num(1), str("s"), noMatch(), mkExp(ConsumeE{}), boolE(true)}), {}, "");
  // An application that is not a constructor binds its arguments only.
  run(ap("Foo", {id("x")}), {"x"}, ": Foo not declared\n");
  // f is in scope and thus gets a different message from the unknown Foo, yet its arguments are
  // bound all the same, so that their uses raise no further messages.
  run(ap("f", {id("x"), id("y")}), {"x", "y"}, ": f is not a constructor\n");
  run(ap("max", {id("x")}), {"x"}, ": max is not a constructor\n");
  run(ap(":x", {}), {}, ": :x not declared\n");
  // A typed expression and a conditional are no patterns at all: they stop the check rather than
  // add a finding.
  for (ExpP bad : {typed(id("x"), intT()), ifE(id("a"), id("b"), id("c"))}) {
    Bound b;
    std::string errs;
    EXPECT_EQ(fatalText([&] {
                checkpatt(PatternScope{"", scope}, b, errs, bad);
              }),
              "checkpatt: " + ShowAnnot::ashow(bad));
  }
}

TEST(CheckExn, BuiltinAndDeclaredExceptions) {
  NameSet exns;
  // Only the built-in exceptions go into the set, so Div0 and EndOfFile are found and Mine is not.
  for (const DeclP& d : builtinexns()) exns = with(exns, std::get<ExnD>(d->v).name);
  std::string errs;
  checkexns(exns, "b", errs, {{"Div0", wild(), num(0)}, {"EndOfFile", wild(), num(0)}, {"Mine", wild(), num(0)}});
  EXPECT_EQ(errs, "b: exception Mine not declared\n");
  EXPECT_TRUE(isBuiltinName("write") && isBuiltinName("not") && !isBuiltinName("hd2"));
}

}  // namespace

}  // namespace scopes_test
