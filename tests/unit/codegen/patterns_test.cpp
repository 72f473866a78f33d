/*
 * Tests the matching code of clauses from the inside out. cP compiles the top level of a pattern,
 * destructCode and argDestructCode take nested values apart, and clauseCode joins such code with
 * the compiled body of a rule. Variables in patterns are resolved through the frame, which must
 * hold their slots beforehand. Local definitions and the check for repeated labels follow at the
 * end.
 */
#include "codegen/patterns.h"

#include "codegen/clause_code.h"
#include "codegen/label_check.h"
#include "codegen/local_defs.h"
#include "exp_fixture.h"
#include "printer/show_annot.h"

namespace patterns_test {

using namespace expfix;

namespace {

// x at slot 0, y at slot 1 of the innermost frame.
Frames xyFrame() { return {{"c", binds({{"x", 0}, {"y", 1}, {"a", 2}})}}; }
NameSet ctors() { return nameSet({"Nil", "Cons"}); }
ExpP consYWild() { return ap("Cons", {id("y"), wild()}); }

}  // namespace

TEST(Patterns, OneLevel) {
  Frames f = xyFrame();
  // A constructor, tuple or vector gives one instruction with its size here; its parts are left to
  // the destructuring code.
  struct Case {
    ExpP p;
    AMInstrs code;
  } cases[] = {
      {consYWild(), {I::MatchCon("Cons", 2)}},
      {mkExp(AsE{"a", consYWild()}), {I::MatchAsVar(2), I::MatchCon("Cons", 2)}},
      {mkExp(BoolE{false}), {I::MatchBool(false)}},
      {mkExp(CharE{U'c'}), {I::MatchChar(U'c')}},
      {mkExp(FloatE{0.5f}), {I::MatchFloat(0.5f)}},
      {num(-4), {I::MatchInt(-4)}},
      {tuple({id("x"), id("y")}), {I::MatchTuple(2)}},
      {mkExp(VectorE{{id("x")}}), {I::MatchVector(1)}},
      {str("s"), {I::MatchString("s")}},
      {mkExp(BrackE{id("y")}), {I::MatchVar(1)}},
      {id("Nil"), {I::MatchCon("Nil", 0)}},
      {id("x"), {I::MatchVar(0)}},
      {wild(), {I::MatchAny()}},
  };
  for (const auto& c : cases) EXPECT_EQ(text(cP(ctors(), f, c.p)), text(c.code));
  // A nat literal compiles as an expression but not as a pattern, and zz fails since it is neither
  // a constructor nor a name in the frame.
  ExpP nat = mkExp(NatE{3});
  EXPECT_EQ(fatalText([&] { cP(ctors(), f, nat); }),
            "PANIC: cP: cannot compile " + ShowAnnot::ashow(nat) + " in pattern position");
  EXPECT_EQ(fatalText([&] { cP(ctors(), f, id("zz")); }).rfind("PANIC: cP: ", 0), 0u);
}

TEST(Patterns, Destructuring) {
  Frames f = xyFrame();
  ExpP pair = tuple({id("x"), consYWild()});
  // Copy 0 fetches the pair and Unpack puts its two fields on the stack, where x is bound and the
  // Cons is merely tested. The Cons is now at position 1, hence Copy 1 and a second Unpack. The
  // inner Pop 2 comes before the outer one, so the stack ends as it began.
  AMInstrs pairCode{I::Copy(0),     I::Unpack(2, "#tuple"), I::MatchVar(0), I::MatchCon("Cons", 2),
                    I::Copy(1),     I::Unpack(2, "Cons"),   I::MatchVar(1), I::MatchAny(),
                    I::Pop(2),      I::Pop(2)};
  EXPECT_EQ(text(destructCode(ctors(), f, {pair, num(3)})), text(pairCode));
  // As-patterns and brackets are seen through.
  EXPECT_EQ(text(destructCode(ctors(), f, {mkExp(BrackE{mkExp(AsE{"a", pair})})})), text(pairCode));
  EXPECT_EQ(text(destructCode(ctors(), f, {num(1), mkExp(AsE{"a", consYWild()})})),
            text({I::Copy(1), I::Unpack(2, "Cons"), I::MatchVar(1), I::MatchAny(), I::Pop(2)}));
  // Nothing to take apart.
  for (ExpP p : {id("x"), mkExp(BrackE{id("x")}), id("Nil"), ap("Nil", {}), tuple({}), mkExp(VectorE{{}}), wild()})
    EXPECT_TRUE(destructCode(ctors(), f, {p}).empty());
  // The outermost value is an argument here, so it is fetched with CopyArg instead of Copy.
  EXPECT_EQ(text(argDestructCode(ctors(), f, 2, mkExp(VectorE{{id("x"), id("y"), wild()}}))),
            text({I::CopyArg(2), I::Unpack(3, "#vector"), I::MatchVar(0), I::MatchVar(1), I::MatchAny(), I::Pop(3)}));
  EXPECT_TRUE(argDestructCode(ctors(), f, 0, num(1)).empty());
}

TEST(Patterns, RuleInputs) {
  ExpP consume = mkExp(ConsumeE{}), none = mkExp(NoMatchE{});
  // A tuple at the top of a rule stands for several inputs, while a plain variable is one input.
  EXPECT_EQ(rulePatterns({tuple({id("x"), consume}), num(1)}), (Exps{id("x"), consume}));
  EXPECT_EQ(rulePatterns({id("x"), num(1)}), (Exps{id("x")}));
  EXPECT_FALSE(isRealPattern(consume));
  EXPECT_FALSE(isRealPattern(none));
  EXPECT_TRUE(isRealPattern(wild()));
  EXPECT_TRUE(consumeCode(1, none).empty());
  EXPECT_EQ(consumeCode(1, consume), (AMInstrs{I::MaybeConsume(1)}));
  EXPECT_EQ(consumeCode(2, wild()), (AMInstrs{I::Consume(2)}));
}

TEST(Clauses, CaseRules) {
  ExpContext ctx = context();
  Matches rules{{tuple({id("x"), consYWild()}), iff(id("y"), num(1), num(2))}, {wild(), id("x")}};
  // The tuple's fields start from CopyArg 0, and the nested Cons from Copy 1 once those fields are
  // on the stack. MatchedRule comes after the last test and before the body.
  AMInstrs want{I::Label("L_0"),      I::MatchRule(),       I::MatchTuple(2),   I::CopyArg(0),
                I::Unpack(2, "#tuple"), I::MatchVar(0),     I::MatchCon("Cons", 2), I::Copy(1),
                I::Unpack(2, "Cons"), I::MatchVar(1),       I::MatchAny(),      I::Pop(2),
                I::Pop(2),            I::MatchedRule(),
                // the body, from (L, 0, 0), sees the clause's y at depth 0
                I::PushVar(1), I::If("t_L_0_0"), I::MkInt(2), I::Goto("n_L_0_0"), I::Label("t_L_0_0"), I::MkInt(1),
                I::Label("n_L_0_0"), I::Return(),
                // the next clause neither sees the first one's frame nor shares its numbering
                I::Label("L_1"), I::MatchRule(), I::MatchAny(), I::MatchedRule(), I::PushVarF(1, 0), I::Return()};
  EXPECT_EQ(text(clauseCode(ctx, "L", 0, rules).instrs()), text(want));
  // Slots follow first appearance: b gets 0 and a gets 1, while the second b and the constructor
  // Nil get none.
  Frame fr = clauseFrame(ctors(), "c", {tuple({id("b"), mkExp(AsE{"a", id("b")}), id("Nil")})});
  EXPECT_EQ(*fr.slots.find("b"), 0);
  EXPECT_EQ(*fr.slots.find("a"), 1);
  EXPECT_EQ(fr.slots.size(), 2u);
}

TEST(Clauses, LocalDefinitions) {
  ExpContext ctx = context();
  LabelState t{"t", 0, 0};
  // acc carries the label state, next slot and code from one definition to the next. x takes slot
  // 0, the signature passes without a slot and y takes 1, which leaves 2; the conditional in y
  // moves the label counter to 1.
  LocalDefs acc{t, 0, {}};
  for (DeclP d : {mkDecl(ConstantD{"x", num(1)}), mkDecl(FunTypeD{"y", boolT()}),
                  mkDecl(MFunD{"y", {{{}, iff(id("x"), num(2), num(3))}}})})
    acc = localDefsCode(ctx, {}, d, std::move(acc));
  EXPECT_EQ(acc.slot, 2);
  EXPECT_EQ(acc.state, (LabelState{"t", 0, 1}));
  EXPECT_EQ(text(acc.code.instrs()), text({I::MkInt(1), I::MakeVar(0), I::PushVar(0), I::If("t_t_0_0"), I::MkInt(3),
                                  I::Goto("n_t_0_0"), I::Label("t_t_0_0"), I::MkInt(2), I::Label("n_t_0_0"),
                                  I::MakeVar(1)}));
  DeclP fn = mkDecl(MFunD{"f", {{{id("p")}, num(1)}}});
  EXPECT_EQ(fatalText([&] { localDefsCode(ctx, {}, fn, {t, 0, {}}); }),
            "local definitions can only be variables: " + ShowAnnot::ashow(fn));
  // A definition with no clauses must give the same error, so the clause count has to be checked
  // before a first clause is read.
  const DeclP empty = mkDecl(MFunD{"f", {}});
  EXPECT_EQ(fatalText([&] { localDefsCode(ctx, {}, empty, {t, 0, {}}); }).rfind("local definitions", 0), 0u);
}

TEST(Clauses, DuplicateLabels) {
  // A Goto is a use of a label and not a second definition, so this call must return normally; a
  // throw would fail the test.
  checkUniqueLabels({I::Label("a"), I::Goto("a"), I::Label("b")});
  EXPECT_EQ(fatalText([] { checkUniqueLabels({I::Label("f_0_0"), I::Return(), I::Label("f_0_0")}); }),
            "duplicate label in the generated code: f_0_0");
}

}  // namespace patterns_test
