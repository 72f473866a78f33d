/*
 * Compares small syntax trees before and after the cleanup pass. The pass gathers equations of one
 * function into a single multi-clause declaration, orders top-level declarations by kind, and
 * turns subtraction of a natural literal into the operator's "#" form. The tests enter at the
 * level of a declaration list, a single declaration, an expression and a whole module, and build
 * both input and expected trees with the same helpers. The later tests also look at node identity:
 * parts that need no change must come back as the same nodes, not as equal copies.
 */
#include "frontend/cleanup.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "tree_builder.h"

namespace cleanup_test {

using namespace orvotest::tree;

namespace {

// Only the sharing test passes positions here; the table cases leave the annotations empty.
ExpP minus(ExpP a, ExpP b, Annots at = {}) { return ap("-", {std::move(a), std::move(b)}, at); }
ExpP hashMinus(ExpP a, ExpP b) { return ap("#-", {std::move(a), std::move(b)}); }

struct DeclsCase {
  const char* what;
  Decls in, want;
};

// Equations merge by name alone, and only if they have patterns: "f x", "g" and "f y" give one f
// with two clauses, at the place of the first f, followed by g. Clauses of different lengths still
// merge, as "f x y" joins "f x". An MFunD already in the input takes in no further equations, and
// it turns into an argument-less definition only if its one clause has no patterns. In the
// ordering case B stays ahead of C because declarations of equal kind keep their input order.
TEST(CleanupDecls, Table) {
  const ExpP x = id("x"), y = id("y");
  const DeclsCase cases[] = {
      {"equations gathered wherever they stand",
       {fun("f", {x}, num(1)), fun("g", {}, num(2)), fun("f", {y}, num(3))},
       {mfun("f", {{{x}, num(1)}, {{y}, num(3)}}), fun0("g", num(2))}},
      {"equations side by side, then again after another function",
       {fun("f", {x}, num(1)), fun("f", {y}, num(2)), fun("g", {x}, num(3)), fun("g", {y}, num(4)),
        fun("f", {x, y}, num(5))},
       {mfun("f", {{{x}, num(1)}, {{y}, num(2)}, {{x, y}, num(5)}}), mfun("g", {{{x}, num(3)}, {{y}, num(4)}})}},
      {"a single equation", {fun("h", {x}, x)}, {mfun("h", {{{x}, x}})}},
      {"no merging with an argument-less definition",
       {fun("f", {}, num(1)), fun("f", {x}, num(2))},
       {fun0("f", num(1)), mfun("f", {{{x}, num(2)}})}},
      {"no merging into an existing MFunD",
       {mfun("f", {{{x}, num(1)}}), fun("f", {y}, num(2))},
       {mfun("f", {{{x}, num(1)}}), mfun("f", {{{y}, num(2)}})}},
      {"ordered by kind, stably",
       {wire("W"), box("B", unfair({})), exprD(id("E")), fun("F", {x}, x), initial("I", {}), box("C", unfair({})),
        constant("K", num(0))},
       {mfun("F", {{{x}, x}}), constant("K", num(0)), box("B", unfair({})), box("C", unfair({})), wire("W"),
        exprD(id("E")), initial("I", {})}},
      {"MFunD of one clause without patterns",
       {mfun("f", {{{}, minus(x, nat(1))}})},
       {fun0("f", hashMinus(x, nat(1)))}},
      {"MFunD whose first clause has no patterns",
       {mfun("f", {{{}, num(1)}, {{x}, num(2)}})},
       {mfun("f", {{{}, num(1)}, {{x}, num(2)}})}},
      {"MFunD without clauses", {mfun("f", {})}, {mfun("f", {})}},
      {"patterns and bodies cleaned",
       {fun("f", {minus(x, nat(1))}, minus(y, nat(2)))},
       {mfun("f", {{{hashMinus(x, nat(1))}, hashMinus(y, nat(2))}})}},
      {"top-level expression cleaned", {exprD(minus(x, nat(1)))}, {exprD(hashMinus(x, nat(1)))}},
      {"constant not cleaned", {constant("c", minus(x, nat(1)))}, {constant("c", minus(x, nat(1)))}},
      {"empty", {}, {}},
  };
  // The streamed description names the failing row, which the loop would otherwise hide.
  for (const auto& c : cases) EXPECT_EQ(cleanup_decls(c.in), c.want) << c.what;
}

// A let groups its own declarations just as the top level does: the two g equations join across k,
// and the subtraction in the let's body is rewritten too.
TEST(CleanupDecls, LetDeclarationsGroupedInPlace) {
  const ExpP x = id("x"), y = id("y");
  ExpP in = let({fun("g", {x}, num(1)), fun("k", {}, num(2)), fun("g", {y}, num(3))}, minus(ap("g", {x}), nat(1)));
  ExpP want = let({mfun("g", {{{x}, num(1)}, {{y}, num(3)}}), fun0("k", num(2))}, hashMinus(ap("g", {x}), nat(1)));
  EXPECT_EQ(cleanup_exp(in), want);
}

TEST(CleanupBody, RulesAndHandlersCleanedLocalDeclarationsKept) {
  const ExpP x = id("x");
  // Cleaning would merge these two f equations and rewrite the subtraction in the first. The same
  // list stands in input and expected result, so a box's local declarations must pass through
  // untouched.
  Decls local = {fun("f", {x}, minus(x, nat(1))), fun("f", {id("y")}, num(0))};
  Handler h{"E", minus(x, nat(2)), minus(x, nat(3))};
  Handler hWant{"E", hashMinus(x, nat(2)), hashMinus(x, nat(3))};
  // The unfair rule has its subtraction on the left and the fair rule on the right, so between
  // them both sides of a rule are covered; the handler has one in each of its two expressions.
  for (auto [in, want] :
       {std::pair{unfair({{minus(x, nat(1)), x}}, {h}, local), unfair({{hashMinus(x, nat(1)), x}}, {hWant}, local)},
        std::pair{fair({{x, minus(x, nat(1))}}, {h}, local), fair({{x, hashMinus(x, nat(1))}}, {hWant}, local)}}) {
    EXPECT_EQ(cleanup_decl(box("b", in)), box("b", want));
  }
}

// A box body of this kind stops the pass with a fatal message instead of being copied through.
TEST(CleanupBody, RFairBodyIsAnInternalError) {
  DeclP b = mkDecl(BoxD{"b", {}, {}, {}, RFairB{}, Annots()});
  EXPECT_EQ(orvotest::fatalText([&] { cleanup_decls({b}); }), "PANIC: cleanup_body: unexpected box body RFairB");
}

struct ExpCase {
  const char* what;
  ExpP in, want;
};

// The rewrite needs exactly two arguments, a natural literal as the second, and one of the
// operators "-", "-.i" or "-.n"; "-.f" is left alone. Arguments are cleaned even if the
// application itself does not qualify: in the three-argument case only the inner "y - 2" changes.
// In the nested case (y - 2) - 3 both subtractions are rewritten, since the outer one is judged by
// its second argument alone.
TEST(CleanupExp, SubtractionOfNaturalLiterals) {
  const ExpP x = id("x"), y = id("y");
  const ExpCase cases[] = {
      {"plain", minus(x, nat(1)), hashMinus(x, nat(1))},
      {"on integers", ap("-.i", {x, nat(1)}), ap("#-.i", {x, nat(1)})},
      {"on naturals", ap("-.n", {x, nat(1)}), ap("#-.n", {x, nat(1)})},
      {"integer literal", ap("-.i", {x, num(1)}), ap("-.i", {x, num(1)})},
      {"literal first", ap("-.n", {nat(1), x}), ap("-.n", {nat(1), x})},
      {"one argument", ap("-", {minus(y, nat(2))}), ap("-", {hashMinus(y, nat(2))})},
      {"three arguments", ap("-", {minus(y, nat(2)), nat(1), nat(1)}), ap("-", {hashMinus(y, nat(2)), nat(1), nat(1)})},
      {"addition", ap("+", {x, nat(1)}), ap("+", {x, nat(1)})},
      {"float subtraction", ap("-.f", {x, nat(1)}), ap("-.f", {x, nat(1)})},
      {"already rewritten", hashMinus(x, nat(1)), hashMinus(x, nat(1))},
      {"nested", minus(minus(y, nat(2)), nat(3)), hashMinus(hashMinus(y, nat(2)), nat(3))},
      {"no arguments", ap("f", {}), ap("f", {})},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanup_exp(c.in), c.want) << c.what;
}

TEST(CleanupExp, WhereTheWalkGoes) {
  // The table uses s for a subtraction that qualifies and r for its rewritten form. A row with s
  // on both sides therefore marks a place the walk does not enter, such as fn bodies, list
  // literals and global lets.
  const ExpP s = minus(id("x"), nat(1)), r = hashMinus(id("x"), nat(1)), z = id("z");
  const ExpCase cases[] = {
      {"argument", ap("f", {s}), ap("f", {r})},
      {"tuple and vector", tuple({s, vec({s})}), tuple({r, vec({r})})},
      {"if", ifE(s, s, s), ifE(r, r, r)},
      {"case", caseE(s, {{s, s}}), caseE(r, {{r, r}})},
      {"let body and declared function", let({fun("g", {z}, s)}, s), let({mfun("g", {{{z}, r}})}, r)},
      {"within", within(s, s, "E"), within(r, r, "E")},
      {"trace", trace(s, s), trace(r, r)},
      {"ascription, coercion, raise", typed(coerce(raise("E", s), intT()), intT()),
       typed(coerce(raise("E", r), intT()), intT())},
      {"profile, verify, brackets", profile(verify(brack(s))), profile(verify(brack(r)))},
      {"not in fn", fn({{{z}, s}}), fn({{{z}, s}})},
      {"not in list literal", elist({s}), elist({s})},
      {"not in constructor", constr("C", {s}), constr("C", {s})},
      {"not in as-pattern", asE("a", s), asE("a", s)},
      {"not in global let", glet({fun("g", {z}, s)}, s), glet({fun("g", {z}, s)}, s)},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanup_exp(c.in), c.want) << c.what;
}

TEST(CleanupExp, KeepsAnnotationsAndSharesUnchangedTrees) {
  // This tuple has nothing to rewrite and stands in two branches of the if, so both must come back
  // as the same node although the if around them is rebuilt.
  const ExpP keep = tuple({id("a"), ap("f", {num(1)})}, at(1, 2));
  ExpP in = ifE(keep, minus(id("x", at(3, 4)), nat(1, at(3, 8)), at(3, 6)), keep, at(1, 1));
  ExpP out = cleanup_exp(in);
  const auto* i = as<IfE>(out);
  ASSERT_NE(i, nullptr);
  // Comparing addresses asks for the very same annotation list, which an equal copy would not
  // satisfy.
  EXPECT_EQ(&out->annots.list(), &in->annots.list());
  EXPECT_TRUE(i->cond.same(keep));
  EXPECT_TRUE(i->else_.same(keep));
  const ExpP& rewritten = i->then_;
  EXPECT_EQ(&rewritten->annots.list(), &as<IfE>(in)->then_->annots.list());
  // The subtraction gets a new node for its new name, but its literal operand is reused.
  EXPECT_TRUE(as<ApE>(rewritten)->args[1].same(as<ApE>(as<IfE>(in)->then_)->args[1]));
  EXPECT_TRUE(cleanup_exp(keep).same(keep));
}

TEST(CleanupModule, NameKeptAndCleanedProgramUnchangedByASecondRun) {
  AModule empty{"Main", {}};
  EXPECT_EQ(cleanupModule(empty), empty);
  // The first run moves f ahead of the box, makes it a multi-clause declaration and rewrites the
  // subtraction. The second run must find nothing left to do.
  AModule m{"Main",
            {box("b", unfair({{id("x"), minus(id("x"), nat(1))}})),
             fun("f", {id("n")}, let({fun("g", {}, num(1))}, id("g"))), exprD(ap("f", {num(2)}))}};
  AModule once = cleanupModule(m);
  EXPECT_EQ(once.name, "Main");
  AModule twice = cleanupModule(once);
  // Equal sizes are required first, because the loop indexes both lists with one counter.
  ASSERT_EQ(twice.decls.size(), once.decls.size());
  for (size_t i = 0; i < once.decls.size(); ++i) EXPECT_TRUE(twice.decls[i].same(once.decls[i])) << i;
}

}  // namespace

}  // namespace cleanup_test
