/*
 * Exercises the repair of declaration and expression trees, in which clauses of one function are
 * merged into a group and names of known constructors become constructor nodes. combinefds does
 * the merging, fixexp rewrites an expression with the help of a DeclFinder, and fixdecls applies
 * fixexp to the parts of a declaration. Node kinds that have no place in the input stop with a
 * text that shows the node.
 */
#include "checks/repair.h"

#include <gtest/gtest.h>

#include "checks_trees.h"
#include "printer/show_annot.h"

namespace repair_test {

using namespace orvotest::tree;
using orvotest::fatalText;

namespace {

// Constructors Cons (two arguments) and Nil (none).
const DeclFinder& constructors() {
  // The number of placeholder arguments gives the arity: two for Cons, none for Nil.
  static const DeclFinder cd({constrD("Cons", {id("a0"), id("a1")}), constrD("Nil", {})});
  return cd;
}
ExpP fix(const ExpP& e) { return fixexp(constructors(), e); }

TEST(CombineFds, ConsecutiveClausesMerged) {
  DeclP f1 = fun("f", {num(1)}, num(1)), g2 = fun("g", {num(2)}, num(2)), f3 = fun("f", {num(3)}, num(3));
  // g2 separates the clauses of f, so they stay two groups, and the groups come back last first.
  EXPECT_EQ(combinefds({f1, g2, f3}),
            (Decls{mfun("f", {{{num(3)}, num(3)}}), mfun("g", {{{num(2)}, num(2)}}), mfun("f", {{{num(1)}, num(1)}})}));
  // A type signature between two clauses is dropped and does not break the run. Within a group the
  // clauses keep their order.
  EXPECT_EQ(combinefds({f1, funType("f", intT()), f3}), (Decls{mfun("f", {{{num(1)}, num(1)}, {{num(3)}, num(3)}})}));
  EXPECT_EQ(combinefds({}), Decls{});
  EXPECT_EQ(fatalText([] { combinefds({constant("c", num(1))}); }).rfind("PANIC: combinefds: ", 0), 0u);
}

TEST(FixExp, Constructors) {
  ExpP cons = ap("Cons", {id("x"), id("Nil")}, at(3, 4));
  ExpP fixed = fix(cons);
  EXPECT_EQ(fixed, constr("Cons", {id("x"), constr("Nil", {})}));
  // The annotation given to cons is not carried over to the rebuilt node.
  EXPECT_TRUE(fixed->annots.empty_set());
  // A constructor with arguments used bare stays an identifier; others are kept as they are.
  ExpP bare = id("Cons"), call = ap("f", {num(1)});
  EXPECT_TRUE(fix(bare).same(bare));
  EXPECT_TRUE(fix(call).same(call));
  // Wherever it stands, scopes ignored.
  EXPECT_EQ(fix(let({fun("g", {id("Nil")}, id("Nil"))}, id("Nil"))),
            let({mfun("g", {{{constr("Nil", {})}, constr("Nil", {})}})}, constr("Nil", {})));
  EXPECT_EQ(fix(caseE(id("v"), {{id("Nil"), num(0)}})), caseE(id("v"), {{constr("Nil", {}), num(0)}}));
}

TEST(FixExp, BracketsLetsAndUntouchedFields) {
  // Both bracket layers vanish, and what they enclosed is repaired.
  EXPECT_EQ(fix(brack(brack(id("Nil")))), constr("Nil", {}));
  DeclP f1 = fun("f", {num(1)}, id("Nil")), f2 = fun("f", {num(2)}, num(0));
  EXPECT_EQ(fix(let({f1, f2}, num(0))), let({mfun("f", {{{num(1)}, constr("Nil", {})}, {{num(2)}, num(0)}})}, num(0)));
  // The bound of a within is not visited, so a time amount may stand there.
  ExpP w = within(id("Nil"), mkExp(TimeE{{5, "ms"}}));
  EXPECT_EQ(fix(w), within(constr("Nil", {}), mkExp(TimeE{{5, "ms"}})));
}

TEST(FixExp, Stops) {
  ExpP time = mkExp(TimeE{{5, "ms"}}), space = mkExp(SpaceE{Amount{1, "B"}, Amount{2, "B"}});
  // The message shows the time node itself, not the tuple around it.
  EXPECT_EQ(fatalText([&] { fix(tuple({time})); }),
            "fixexp: " + ShowAnnot::ashow(time) + " - Lex stage thinks this is a time value?");
  EXPECT_EQ(fatalText([&] { fix(space); }),
            "fixexp: " + ShowAnnot::ashow(space) + " - Lex stage thinks this is a space value?");
  // Constructor nodes are refused as input, so a tree that already holds repaired constructors
  // cannot go through fixexp a second time.
  for (ExpP bad : {constr("Nil", {}), elist({}), mkExp(InStreamE{"s"})})
    EXPECT_EQ(fatalText([&] { fix(bad); }), "fixexp: " + ShowAnnot::ashow(bad));
}

TEST(FixDecls, DeclarationKinds) {
  const DeclFinder& cd = constructors();
  EXPECT_EQ(fixdecls(cd, constant("k", id("Nil"))), constant("k", constr("Nil", {})));
  // A function clause keeps its patterns; a group has them repaired.
  EXPECT_EQ(fixdecls(cd, fun("f", {id("Nil")}, id("Nil"))), fun("f", {id("Nil")}, constr("Nil", {})));
  EXPECT_EQ(fixdecls(cd, mfun("f", {{{id("Nil")}, id("Nil")}})), mfun("f", {{{constr("Nil", {})}, constr("Nil", {})}}));
  EXPECT_EQ(fixdecls(cd, initial("i", {{"x", id("Nil")}})), initial("i", {{"x", constr("Nil", {})}}));
  // Of the link properties only the expression inside LPInitial is rewritten; LPTrace and the
  // order of the list stay as they are.
  LinkProps before = {LPTrace{}, LPInitial{ap("Cons", {num(1), id("Nil")})}};
  LinkProps after = {LPTrace{}, LPInitial{constr("Cons", {num(1), constr("Nil", {})})}};
  EXPECT_EQ(fixdecls(cd, wire("b", {conn("a", "o", before)}, {stream("s", before)})),
            wire("b", {conn("a", "o", after)}, {stream("s", after)}));
  Handler h = {"E", id("Nil"), id("Nil")}, fixedH = {"E", constr("Nil", {}), constr("Nil", {})};
  DeclP b = box("b", unfair({{id("Nil"), id("Nil")}}, {h}, {constant("k", id("Nil"))}));
  // Rules and both handler expressions are repaired, but the local constant k keeps its plain
  // identifier: fixdecls does not descend into a box's own declarations.
  EXPECT_EQ(fixdecls(cd, b),
            box("b", unfair({{constr("Nil", {}), constr("Nil", {})}}, {fixedH}, {constant("k", id("Nil"))})));
  DeclP s = streamD("s");
  EXPECT_EQ(fatalText([&] { fixdecls(cd, s); }), "fixdecls: " + ShowAnnot::show(s));
}

}  // namespace

}  // namespace repair_test
