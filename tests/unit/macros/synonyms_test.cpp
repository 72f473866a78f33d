/*
 * Checks the pass that replaces type synonyms by their definitions and drops the synonym
 * declarations. Inputs are small syntax trees made with the shared builders; they go through the
 * module-level pass or, for single types, through expandTySyn with a hand-made environment, and
 * are compared with a tree written out by hand. Some tests compare identity through same instead
 * of equality, because unchanged or repeated types must be shared and not copied. Inputs that
 * cannot be expanded must stop with an exact message, which is caught as text.
 */
#include "macros/synonyms.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "tree_builder.h"

namespace synonyms_test {

using namespace orvotest::tree;

namespace {

const TypeP A = con("A"), B = con("B");

std::string failure(const AModule& m) {
  return orvotest::fatalText([&] { expandTySyns(m); });
}

// Wraps the list in a module, since the pass works on modules, and hands back the declarations
// alone so that tests can compare plain lists.
Decls expand(Decls ds) { return expandTySyns({"M", std::move(ds)}).decls; }

// A declaration of every kind that carries a type in an expanded position.
Decls typedDecls(const TypeP& t) {
  // One test inserts a synonym at index 3 of this list, so the order matters only in that at least
  // three entries must exist.
  return {funType("f", funT(t, listT(t))),
          mkDecl(ExnD{"E", t}),
          mkDecl(OperationD{"op", "ext", t}),
          mkDecl(ForeignImpD{CallConv::CCallConv, std::nullopt, "c_f", "f", t}),
          mkDecl(ForeignExpD{CallConv::CCallConv, "c_g", "g", t}),
          mkDecl(UnionD{"U", {}, {Constr{"K", {t, tupleT({t, intT()})}}}}),
          box("b", unfair({{id("x"), typed(id("x"), t)}}), {{{"i", "j"}, t}}, {{{"o"}, vecT(3, t)}}),
          boxTemplate("tb", unfair({}), {{{"i"}, t}}),
          constant("c", coerce(num(1), t)),
          exprD(let({fun("g", {id("y")}, typed(id("y"), t))}, typed(id("z"), t))),
          initial("b", {{"o", typed(num(0), t)}}),
          mkDecl(RawInitialD{{"b", std::nullopt}, {{{"o", std::nullopt}, typed(num(0), t)}}}),
          wire("b", {StreamL{"s", {LPInitial{typed(num(1), t)}}, Annots()}}, {})};
}

TEST(ExpandTySyns, ProgramWithoutSynonymsIsSharedUnchanged) {
  Decls ds = typedDecls(con("Unknown"));
  Decls out = expand(ds);
  ASSERT_EQ(out.size(), ds.size());
  // Equality would also hold for a rebuilt copy; same shows that the very node came back.
  for (size_t i = 0; i < ds.size(); ++i) EXPECT_TRUE(out[i].same(ds[i])) << i;
}

TEST(ExpandTySyns, ChainsInEitherOrderReachEveryExpandedPosition) {
  for (Decls syns : {Decls{typeD("A", B), typeD("B", intT())}, Decls{typeD("B", intT()), typeD("A", B)}}) {
    Decls ds = typedDecls(A);
    // One synonym lands between the operation and the foreign import and the other at the end, so
    // both have uses before them. The result must equal the plain list, which also proves that the
    // two synonym declarations are gone.
    ds.insert(ds.begin() + 3, syns[0]);
    ds.push_back(syns[1]);
    EXPECT_EQ(expand(ds), typedDecls(intT()));
  }
}

TEST(ExpandTySyns, FirstSynonymOfANameWins) {
  EXPECT_EQ(expand({funType("f", A), typeD("A", intT()), typeD("A", natT())}), Decls{funType("f", intT())});
}

TEST(ExpandTySyns, BoxLocalSynonymsApplyOnlyInsideTheLocalDeclarations) {
  // The rule and the handler lie outside the local declarations and take the top-level A, Int.
  // Inside them the local A wins even at the end of a chain: h has type C, which goes to B, then
  // to A, and so to Nat.
  Body in = unfair({{id("x"), typed(id("x"), A)}}, {{"E", id("e"), typed(id("e"), A)}},
                   {typeD("A", natT()), funType("g", A), funType("h", con("C"))});
  Body want = unfair({{id("x"), typed(id("x"), intT())}}, {{"E", id("e"), typed(id("e"), intT())}},
                     {funType("g", natT()), funType("h", natT())});
  EXPECT_EQ(expand({typeD("A", intT()), typeD("C", B), box("b", in), typeD("B", A)}), Decls{box("b", want)});
}

TEST(ExpandTySyns, ExpansionUsesTheEnvironmentOfThePlaceOfUse) {
  // A stands for B at the top level, where B is not defined, so f ends at B. Within the box B is
  // Int, so the same A carries g on to Int.
  Body in = fair({}, {}, {typeD("B", intT()), funType("g", A)});
  EXPECT_EQ(expand({typeD("A", B), box("b", in), funType("f", A)}),
            (Decls{box("b", fair({}, {}, {funType("g", intT())})), funType("f", B)}));
}

TEST(ExpandTySyns, NoSynonymLeftAnywhere) {
  // A synonym declared in a let is dropped without being applied: the uses of A beside it and in
  // the let's body keep the name A.
  ExpP e = let({typeD("A", intT()), fun("g", {id("y")}, typed(id("y"), A))}, typed(id("z"), A));
  Decls ds = {box("b", unfair({}, {}, {typeD("L", intT()), exprD(e)})), typeD("T", intT()),
              boxTemplate("t", unfair({}, {}, {typeD("L", intT())})), exprD(e)};
  ExpP eWant = let({fun("g", {id("y")}, typed(id("y"), A))}, typed(id("z"), A));
  EXPECT_EQ(expand(ds), (Decls{box("b", unfair({}, {}, {exprD(eWant)})), boxTemplate("t", unfair({})), exprD(eWant)}));
}

struct TypeCase {
  const char* what;
  TypeP in, want;
};

TEST(ExpandTySyn, Types) {
  // S and Q stand for themselves, which ends a chain instead of counting as a cycle: P goes to Q
  // and stops there.
  const TySynEnv env = {{"A", intT(8)}, {"S", con("S")}, {"L", listT(con("A"))}, {"P", con("Q")}, {"Q", con("Q")}};
  const TypeCase cases[] = {
      {"bare self synonym stays", con("S"), con("S")},
      {"chain into a self synonym", con("P"), con("Q")},
      {"applied name kept, arguments expanded", con("A", {con("L")}), con("A", {listT(intT(8))})},
      {"type variable", varT("A"), varT("A")},
      {"sizes kept", vecT(5, con("A")), vecT(5, intT(8))},
      {"macro vector size kept", mkType(MacroVectorT{id("n"), con("A")}), mkType(MacroVectorT{id("n"), intT(8)})},
      {"case matters", con("a"), con("a")},
      {"shared uses", tupleT({con("L"), con("L"), funT(con("A"), natT(4))}),
       tupleT({listT(intT(8)), listT(intT(8)), funT(intT(8), natT(4))})},
  };
  for (const auto& c : cases) EXPECT_EQ(expandTySyn(env, c.in), c.want) << c.what;
  // Z has no binding, so nothing changes and the argument itself must come back, not an equal
  // copy.
  const TypeP untouched = tupleT({con("Z"), listT(natT())});
  EXPECT_TRUE(expandTySyn(env, untouched).same(untouched));
}

// Each use of a synonym gets the one expansion: a definition that names no
// synonym is its own expansion, and a chain of doublings stays linear.
TEST(ExpandTySyn, SharedUsesShareOneExpansion) {
  TySynEnv env = {{"A0", intT(8)}};
  // Each level is a pair of the level before it, so A60 written out as a tree would have 2 to the
  // power 60 leaves. The test can finish only if both halves of a pair are one shared node.
  for (int i = 1; i <= 60; ++i) {
    const TypeP prev = con("A" + std::to_string(i - 1));
    env.push_back({"A" + std::to_string(i), tupleT({prev, prev})});
  }
  const TypeP out = expandTySyn(env, tupleT({con("A60"), con("A0"), con("A0")}));
  const auto& parts = as<TupleT>(out)->components;
  EXPECT_TRUE(parts[1].same(env[0].type));
  EXPECT_TRUE(parts[2].same(env[0].type));
  TypeP inner = parts[0];
  // Walks down one half per level, 60 steps in all, and compares the halves by identity, because
  // following both would double the work at each level.
  for (int i = 60; i > 0; --i) {
    const auto& halves = as<TupleT>(inner)->components;
    ASSERT_TRUE(halves[0].same(halves[1])) << i;
    inner = halves[0];
  }
  EXPECT_TRUE(inner.same(env[0].type));
}

// Macro bodies and patterns are expanded where they are written, so that a
// synonym never reaches the later phases through a macro use or a pattern.
TEST(ExpandTySyns, MacroBodiesAndPatternsAreExpanded) {
  // The same expression before and after expansion; it serves below as a pattern, a macro body, a
  // macro use and a case alternative.
  ExpP asc = typed(id("x"), A), done = typed(id("x"), intT());
  Decls out = expand({typeD("A", intT()), macro("m", {"x"}, asc), fun("f", {asc}, macroE(asc)),
                      box("b", unfair({{asc, id("x")}})), exprD(caseE(id("s"), {{asc, id("s")}}))});
  Decls want = {macro("m", {"x"}, done), fun("f", {done}, macroE(done)), box("b", unfair({{done, id("x")}})),
                exprD(caseE(id("s"), {{done, id("s")}}))};
  EXPECT_EQ(out, want);
}

TEST(ExpandTySyns, LoopsAndWiringMacrosExpandTheirDeclaration) {
  ExpP asc = typed(num(0), A), done = typed(num(0), intT());
  // Puts e in both bounds and in the exception list, so one comparison covers each expression of
  // the loop as well as its body.
  auto loop = [](ExpP e, DeclP body) { return mkDecl(ForWireD{"i", e, e, Exps{e}, body}); };
  auto rawWire = [](ExpP e) {
    return mkDecl(RawWireD{{"b", std::nullopt}, {MStreamL{{"s", std::nullopt}, {LPTrace{}, LPInitial{e}}}}, {}});
  };
  Decls in = {typeD("A", intT()), loop(asc, rawWire(asc)), mkDecl(WireMacD{"w", {}, funType("f", A)}),
              mkDecl(RawWireMacD{"r", {"p"}, rawWire(asc)}),
              mkDecl(RawReplD{{"b", std::nullopt}, {"c", std::nullopt}, asc})};
  Decls want = {loop(done, rawWire(done)), mkDecl(WireMacD{"w", {}, funType("f", intT())}),
                mkDecl(RawWireMacD{"r", {"p"}, rawWire(done)}),
                mkDecl(RawReplD{{"b", std::nullopt}, {"c", std::nullopt}, done})};
  EXPECT_EQ(expand(in), want);
}

TEST(ExpandTySyns, SynonymsWithoutFiniteExpansionStop) {
  // The message names the synonym that is met again while its own expansion is still under way.
  // With uses of C, where C leads to A, A to B and B back to A, that is A and not C, since C is
  // not part of the cycle.
  EXPECT_EQ(failure({"M", {typeD("A", listT(A)), funType("f", A)}}), "type synonym A is defined in terms of itself");
  EXPECT_EQ(failure({"M", {typeD("A", B), typeD("B", A), exprD(typed(id("x"), tupleT({intT(), B})))}}),
            "type synonym B is defined in terms of itself");
  EXPECT_EQ(failure({"M", {typeD("C", A), typeD("A", B), typeD("B", funT(intT(), A)), funType("f", con("C"))}}),
            "type synonym A is defined in terms of itself");
  // Unused, a cyclic synonym is simply dropped.
  EXPECT_EQ(expand({typeD("A", listT(A)), funType("f", intT())}), Decls{funType("f", intT())});
}

TEST(ExpandTySyns, SynonymAsTheDeclarationOfALoopOrWiringMacroStops) {
  // A loop or wiring macro holds exactly one declaration, so dropping a synonym there would leave
  // it with none. The pass stops even though T is acyclic and unused.
  DeclP t = typeD("T", intT());
  EXPECT_EQ(failure({"M", {mkDecl(ForWireD{"i", num(0), num(3), std::nullopt, t})}}),
            "type synonym T cannot be repeated by the for loop over i");
  EXPECT_EQ(failure({"M", {mkDecl(WireMacD{"w", {}, t})}}), "type synonym T cannot be the body of the wiring macro w");
  EXPECT_EQ(failure({"M", {mkDecl(RawWireMacD{"r", {"x"}, t})}}),
            "type synonym T cannot be the body of the wiring macro r");
}

TEST(ExpandTySyns, RFairBodyIsAnInternalError) {
  // The PANIC prefix sets this apart from the messages about faulty programs: a body of this kind
  // is not expected to reach the pass.
  EXPECT_EQ(failure({"M", {mkDecl(BoxD{"b", {}, {}, {}, RFairB{}, Annots()})}}),
            "PANIC: expandBodyTySyn: unexpected box body RFairB");
}

}  // namespace

}  // namespace synonyms_test
