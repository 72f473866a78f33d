/*
 * Feeds small expressions to the type checker and compares one outcome string, which is the
 * recorded type, an "error:" text or a "stop:" text. Most tests hand a table to expectCases; the
 * ones that look inside the checked tree use runOnProgram, whose second function reads the
 * recorded types of sub-expressions. The current location is global state that outlives a check
 * and is quoted in many messages, so it has to be reset between cases. Some runs begin from a
 * substitution that already binds t0 or t1, to show where the saved substitution is applied.
 */
#include "typing/tc.h"

#include <gtest/gtest.h>

#include "program.h"

namespace tc_test {

using namespace tcprogram;

namespace {

// Follows the location in the text when two type constructors clash. Other failures, such as a
// type against a variable in a match, have nothing between the location and the closing bracket.
const std::string mismatch = " mismatching constructor names or arg-list lengths";
// The literals 1 and 2 as they print: one or two bits for the number plus one for the sign, so 1
// has size 2 and 2 has size 3.
const std::string int2 = "(int {size 2})", int3 = "(int {size 3})";

struct ExpCase {
  const char* what;
  ExpP e;
  std::string outcome;
};

// The expected texts depend on the location being empty at the start of a case. Without the reset,
// a case built with at(3, 4, ...) would leave 3:4 behind for the next message.
void expectCases(std::initializer_list<ExpCase> cases) {
  for (const ExpCase& c : cases) {
    tcLocated("");
    EXPECT_EQ(checkExp(c.e).outcome, c.outcome) << c.what;
  }
}

ExpP yes() { return ex(BoolE{true}); }
A::TypeP written(A::TypeNode n) { return A::mkType(std::move(n)); }

using Tc = TcTest;

// The expected text quotes the whole expression and no location, so this loop needs no reset
// between forms.
TEST_F(Tc, RefusedForms) {
  ExpP as = ex(AsE{"x", id("y")}), tail = ex(ApETC{"f", 0, 0, {num(1)}}), consume = ex(ConsumeE{}), fn = ex(FnE{{}});
  for (const ExpP& e : {as, tail, consume, fn})
    EXPECT_EQ(checkExp(e).outcome, "stop: can't infer type for " + ShowAnnot::ashow(e));
}

// Clashes quote 3:4, the conditional's own position. In the first case the condition 1 has type
// int of size 2, which is compared with bool before the branches are looked at.
TEST_F(Tc, Conditionals) {
  expectCases({
      {"the condition must be bool, at the conditional's position", at(3, 4, IfE{num(1), num(2), num(3)}),
       "error: tc (roundabout 3:4" + mismatch + "): can't unify: " + int2 + " with bool"},
      {"the branches must unify", at(3, 4, IfE{yes(), num(1), ex(CharE{'a'})}),
       "error: tc (roundabout 3:4" + mismatch + "): can't unify: " + int2 + " with char"},
      {"the then-branch's type", at(3, 4, IfE{yes(), num(1), num(2)}), int2},
      // The raise's fresh t0 unifies with the else-branch; the conditional
      // records the then-branch's type under the (empty) saved substitution.
      {"a raise fits any context", ex(IfE{yes(), ex(RaiseE{"Oops", num(1)}), num(2)}), "t0"},
  });
  // All three sub-expressions are recorded again under the saved substitution.
  Checked got = runOnProgram(
      [](TcM& m) {
        // The three wildcards draw t0, t1 and t2 in that order. The starting substitution binds
        // the first two, so the condition reads bool and the then-branch char.
        return tc(m, ex(IfE{wild(), wild(), wild()}));
      },
      [](const ExpP& e) {
        const A::IfE* i = A::as<A::IfE>(e);
        return tyText(typeOf(i->cond)) + " " + tyText(typeOf(i->then_)) + " " + tyText(typeOf(i->else_)) + " " +
               tyText(typeOf(e));
      },
      orvo::envFromList<TName, Ty>({{mkSymName(0), tBool}, {mkSymName(1), tChar}}));
  // Unifying the branches binds t2 to char, but that binding is in the current substitution and
  // not in the saved one. The else-branch therefore still reads t2, while the conditional takes
  // char from its then-branch.
  EXPECT_EQ(got.outcome, "bool char t2 char");
  EXPECT_EQ(substText(got.state.subst), "t2:=char");  // the wildcards recorded bool and char already
}

// A polymorphic name gets new variables at each use, hence t0. Names of the wrong kind stop,
// whereas an unknown name is an error that quotes the location.
TEST_F(Tc, Identifiers) {
  expectCases({
      {"a constructor without arguments", id("None"), "(Opt t0)"},
      {"a polymorphic function", id("g"), "t0->t0"},
      {"a local name", id("y"), "q"},
      {"a constructor with arguments", id("Pair"), "stop: partial app of constr: \"Pair\""},
      {"an exception", id("Oops"), "stop: tried to use exception as function: \"Oops\""},
      {"a data type", id("Opt"), "stop: tried to use data type as value: \"Opt\""},
      {"a stream", id("s"), "stop: tried to use stream as value: \"s\""},
      {"a box", id("bx"), "stop: tried to use box as value: \"bx\""},
      {"unknown", id("zz"), "error: tc (roundabout ): unknown identifier: zz"},
  });
  // The new variable is t0 again, and here the starting substitution turns it into int before the
  // type is recorded.
  EXPECT_EQ(checkExp(id("None"), orvo::envSingleton(mkSymName(0), tInt)).outcome, "(Opt int)");
}

// The cases fix the order of the checks: the name is looked up, the argument is checked, the kind
// of the name is tested, and then the types are unified. With Nope and zz both unknown, Nope is
// reported; with k, which exists, zz is reported before the wrong kind.
TEST_F(Tc, Raise) {
  expectCases({
      {"the argument must fit the exception", ex(RaiseE{"Oops", ex(CharE{'c'})}),
       "error: tc (roundabout " + mismatch + "): can't unify: int with char"},
      {"an unknown name before its argument", ex(RaiseE{"Nope", id("zz")}),
       "error: tc (roundabout ): unknown identifier: Nope"},
      {"the argument before the kind", ex(RaiseE{"k", id("zz")}), "error: tc (roundabout ): unknown identifier: zz"},
      {"not an exception", ex(RaiseE{"k", num(1)}), "stop: tried to use exception as function: \"k\""},
      {"records its fresh variable", ex(RaiseE{"Boom", num(1)}), "t0"},
  });
}

// The second operand of a trace does not affect the type but is still checked, as the unknown zz
// shows. In the tuple each of the four forms draws a variable of its own, giving t0 to t3.
TEST_F(Tc, TransparentTraceAndFreshForms) {
  expectCases({
      {"brackets", ex(BrackE{num(1)}), int2},
      {"profile", ex(ProfileE{ex(CharE{'c'})}), "char"},
      {"verify needs no bool", ex(VerifyE{num(2)}), int3},
      {"trace takes its first operand's type", ex(TraceE{num(1), id("zz")}),
       "error: tc (roundabout ): unknown identifier: zz"},
      {"trace", ex(TraceE{ex(CharE{'c'}), num(1)}), "char"},
      {"two wildcards, two variables", ex(TupleE{{wild(), wild(), ex(NoMatchE{}), ex(UndefE{})}}), "(t0,t1,t2,t3)"},
  });
}

TEST_F(Tc, Within) {
  // Named because the expected message prints the same expression again.
  ExpP byInt = ex(WithinE{num(1), num(5), std::nullopt});
  // An open type is not unified with time or space to make it fit; a constraint whose type is
  // still a variable is refused like an int.
  ExpP byVar = ex(WithinE{num(1), wild(), "Timeout"});
  expectCases({
      {"a time constraint", ex(WithinE{num(1), ex(TimeE{{5, "ms"}}), std::nullopt}), int2},
      {"a space constraint", ex(WithinE{ex(CharE{'c'}), ex(SpaceE{Amount{1, "B"}, Amount{2, "B"}}), "Timeout"}),
       "char"},
      {"an exception that carries a value", ex(WithinE{num(1), ex(TimeE{{5, "ms"}}), "Oops"}),
       "stop: exception Oops raised by the bound at ?:? carries a value: a bound raises its exception with ()"},
      {"an int constraint", byInt, "stop: constraint in " + ShowAnnot::ashow(byInt) + " must be either space or time"},
      {"a variable constraint", byVar,
       "stop: constraint in " + ShowAnnot::ashow(byVar) + " must be either space or time"},
  });
  // The checked constraint is kept, and the guarded expression's bindings are scoped.
  Checked got = runOnProgram(
      [](TcM& m) {
        return tc(m, ex(WithinE{num(1), ex(TimeE{{5, "ms"}}), std::nullopt}));
      },
      [](const ExpP& e) { return tyText(typeOf(A::as<A::WithinE>(e)->bound)); });
  // Reads the type from the bound inside the returned tree, so the test fails if the unchecked
  // constraint is put back there.
  EXPECT_EQ(got.outcome, "time");
}

// A coercion looks at the operand's type under the current substitution: the conditional records
// t0, which is bound to int by then. An ascription matches the operand's type first and the
// written type second. A written variable can thus stand for q, but int of size 2 against t0
// fails, because match binds no variable of its second type to a constructor.
TEST_F(Tc, CoercionsAndAscriptions) {
  expectCases({
      {"an allowed coercion", ex(CoerceE{num(1), written(A::FloatT{32})}), "(float {size 32})"},
      {"a forbidden one stops at once", ex(TupleE{{ex(CoerceE{yes(), A::charT()}), id("zz")}}),
       "stop: can't coerce type bool to char"},
      {"the operand's type as bound", ex(CoerceE{ex(IfE{yes(), ex(RaiseE{"Oops", num(1)}), num(2)}), A::boolT()}),
       "bool"},
      {"an unknown target type", ex(CoerceE{num(1), written(A::ConT{"Nope", {}})}),
       "stop: expected constructed type for Nope \tid = \"Nope\""},
      {"an ascription records the declared type", ex(TypeE{num(1), written(A::IntT{8})}), "(int {size 8})"},
      {"a written variable stands for the operand's", ex(TypeE{id("y"), written(A::VarT{"a"})}), "q"},
      {"a failed match", ex(TypeE{num(1), A::boolT()}),
       "error: tc (roundabout " + mismatch + " (in a match)): can't unify: " + int2 + " with bool"},
      {"no match of a type against a variable", ex(TypeE{num(1), written(A::VarT{"a"})}),
       "error: tc (roundabout ): can't unify: " + int2 + " with t0"},
  });
}

TEST_F(Tc, CaseAlternatives) {
  auto caseOf = [](ExpP scrutinee, A::Matches alts) { return ex(CaseE{std::move(scrutinee), std::move(alts)}); };
  // Kept in a variable because the message quotes it and the checks at the end run it twice more.
  ExpP none = caseOf(num(1), {});
  // Unlike a conditional, a case reads its first body's type under the current substitution: the
  // wildcard body is a variable until the second body makes it int of size 3. The shadowing case
  // gives size 4 because 5 takes three bits and a sign bit, which proves that f stands for the
  // scrutinee there.
  expectCases({
      {"bodies of different types, at the first body's position",
       caseOf(num(1), {{id("x"), at(5, 6, IntE{2})}, {wild(), at(6, 7, CharE{'c'})}}),
       "error: tc (roundabout 5:6" + mismatch + "): can't unify: " + int3 + " with char"},
      {"a pattern variable is not seen by the next alternative", caseOf(num(1), {{id("x"), num(2)}, {wild(), id("x")}}),
       "error: tc (roundabout ): unknown identifier: x"},
      {"the first alternative's type after all are unified", caseOf(num(1), {{wild(), wild()}, {wild(), num(2)}}),
       int3},
      {"a pattern variable shadows a global function", caseOf(num(5), {{id("f"), id("f")}}), "(int {size 4})"},
      {"the pattern must fit the scrutinee", caseOf(num(1), {{yes(), num(2)}}),
       "error: tc (roundabout " + mismatch + "): can't unify: " + int2 + " with bool"},
      {"no alternatives", none, "stop: PANIC: tcCaseAlts: case without alternatives: " + ShowAnnot::ashow(none)},
  });
  // The function's global entry is back after the alternative; bodies are
  // recorded again under the saved substitution.
  Checked got = runOnProgram(
      [&](TcM& m) {
        // The pattern hides the global f for the length of the alternative. The wildcard body
        // draws t0, which the starting substitution reads as bool.
        return tc(m, caseOf(num(5), {{id("f"), wild()}}));
      },
      [](const ExpP& e) { return tyText(typeOf(A::as<A::CaseE>(e)->rules[0].second)) + " " + tyText(typeOf(e)); },
      orvo::envSingleton(mkSymName(0), tBool));
  EXPECT_EQ(got.outcome, "bool bool");
  // Losing this entry would make later uses of f in the same program fail as unknown.
  EXPECT_NE(got.state.globalEnv.find("f"), nullptr);
  // A case without a position of its own leaves this text as the current location.
  EXPECT_EQ(showLocation(), "?:?");
  // The stop comes before any new type variable is drawn.
  EXPECT_EQ(checkExp(none).state.counter, 0);
  // A known location is set first, so that the text found afterwards must come from the failing
  // check. It differs from the one an ordinary case leaves.
  tcLocated("1:1");
  checkExp(none);
  EXPECT_EQ(showLocation(), "??");
}

// The output is compared as a whole, so this also shows that the literals inside the conditional
// write no trace lines.
TEST_F(Tc, ConditionalTrace) {
  expectTrace([] { checkExp(ex(IfE{yes(), num(1), num(2)})); }, "............................ tc in IF at \"?:?\"\n");
}

}  // namespace

}  // namespace tc_test
