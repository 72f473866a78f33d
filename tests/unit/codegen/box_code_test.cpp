/*
 * Compares the instructions generated for boxes and functions with listings written out by hand,
 * both rendered as text. handlerCode produces a whole box: entry code, one labelled block per
 * rule, then the handlers. ruleListCode produces the rule blocks alone, and functionBlock does the
 * same job for the clauses of a function. Blocks are named by a stem and an index, and the closing
 * Function instruction lists the labels of the blocks it covers.
 */
#include "codegen/box_code.h"

#include "codegen/function_code.h"
#include "exp_fixture.h"

namespace box_code_test {

using namespace expfix;

namespace {

ExpP noMatch() { return mkExp(NoMatchE{}); }
ExpP consume() { return mkExp(ConsumeE{}); }
// The frames of the shared context are emptied, so variables get their slots only from the
// patterns under test.
ExpContext boxContext() {
  ExpContext ctx = context();
  ctx.frames = {};
  return ctx;
}
AMInstrs cat(std::initializer_list<AMInstrs> parts) {
  AMInstrs out;
  for (const AMInstrs& p : parts) append(out, p);
  return out;
}
// The code of body bounded by the rule's time-out, from the state (stem, k, 0).
AMInstrs timed(const std::string& stem, int64_t us, AMInstrs body) {
  const std::string m = stem + "_0";
  // A body that finishes jumps over the time-out part to the wn_ label and ends with DoneWithin.
  // The label m is the target named in Within; the code there raises Timeout with an empty tuple
  // as its value.
  return cat({{I::Within(m, us)}, body,
              {I::Goto("wn_" + m), I::Label(m), I::RaiseWithin(), I::MkTuple(0), I::Raise("Timeout"),
               I::Label("wn_" + m), I::DoneWithin()}});
}

}  // namespace

TEST(BoxCode, FairBoxWithTimeOutAndHandlers) {
  TypeP t = mkType(IntT{32});
  std::vector<PortGroup> in{{{"p", "q"}, t}, {{"r"}, t}}, out{{{"o"}, t}};
  Matches rules{{tuple({id("x"), noMatch(), consume()}), id("x")}, {tuple({wild(), id("y"), id("z")}), id("z")}};
  Bounds bounds = orvo::Rc<BoundAmounts>(BoundAmounts(Amount{5, "ms"}, std::nullopt, std::nullopt));
  // The second handler's pattern is structured: its variables are filled
  // from the exception's value.
  std::vector<Handler> handlers{{"E1", id("v"), id("v")}, {"E2", ap("Cons", {id("h"), wild()}), id("h")}};
  // The two input groups are numbered straight through as 0, 1, 2, and the 5 ms bound becomes 5000
  // in the code. Slots restart in each rule: x takes slot 0 in the first, y and z take 0 and 1 in
  // the second, so the frame needs two.
  AMInstrs code = handlerCode(boxContext(), true, "b", in, out, rules, bounds, handlers);
  // In the first rule x is consumed, the no-match input is left alone, and the third input gets
  // MaybeConsume. In the second even the wildcard requires an available value and consumes it.
  // Each rule ends with Reorder before Schedule because the box is fair; the handler blocks have
  // neither Reorder nor a time-out.
  AMInstrs expected = cat({
      {I::Label("b"), I::CopyInput(2), I::CopyInput(1), I::CopyInput(0), I::Push(3), I::CreateFrame(2),
       I::StartMatches()},
      {I::Label("b_0"), I::MatchRule(), I::MatchAvailable(), I::MatchVar(0), I::MatchNone(), I::MatchNone(),
       I::Consume(0), I::MaybeConsume(2), I::MatchedRule()},
      timed("b_0", 5000, {I::PushVar(0)}),
      {I::CheckOutputs(), I::Write(0), I::Reorder(), I::Schedule()},
      {I::Label("b_1"), I::MatchRule(), I::MatchAvailable(), I::MatchAny(), I::MatchAvailable(), I::MatchVar(0),
       I::MatchAvailable(), I::MatchVar(1), I::Consume(0), I::Consume(1), I::Consume(2), I::MatchedRule()},
      timed("b_1", 5000, {I::PushVar(1)}),
      {I::CheckOutputs(), I::Write(0), I::Reorder(), I::Schedule()},
      {I::Label("b_handler"), I::CreateFrame(1)},
      {I::Label("b_handler_0"), I::MatchRule(), I::MatchExn("E1"), I::CopyArg(0), I::Unpack(1, "E1"), I::MatchVar(0),
       I::MatchedRule(), I::PushVar(0), I::CheckOutputs(), I::Write(0), I::Schedule()},
      {I::Label("b_handler_1"), I::MatchRule(), I::MatchExn("E2"), I::CopyArg(0), I::Unpack(1, "E2"),
       I::MatchCon("Cons", 2), I::Copy(0), I::Unpack(2, "Cons"), I::MatchVar(0), I::MatchAny(), I::Pop(2),
       I::MatchedRule(), I::PushVar(0), I::CheckOutputs(), I::Write(0), I::Schedule()},
      {I::Function("b_handler", Labels{{"b_handler_0", "b_handler_1"}})},
  });
  EXPECT_EQ(text(code), text(expected));
}

TEST(BoxCode, OutputsPatternsAndEmptyBodies) {
  TypeP t = mkType(IntT{32});
  ExpContext ctx = boxContext();
  // One input: a tuple left side is one pattern, taken apart from argument 0.
  AMInstrs one = ruleListCode(ctx, "b", 0, false, {{tuple({id("x"), id("y")}), tuple({id("y"), id("x"), num(1)})}}, 1, 3);
  // The parts of the input tuple are unpacked, matched into slots 0 and 1, and popped again. The
  // result (y, x, 1) is pushed from its last element to its first, so the constant comes before x
  // and y. Its tuple is then unpacked into one write per output. The box is not fair, so there is
  // no Reorder.
  AMInstrs oneExpected{I::Label("b_0"),  I::MatchRule(),    I::MatchAvailable(), I::MatchTuple(2),
                       I::CopyArg(0),    I::Unpack(2, "#tuple"), I::MatchVar(0),  I::MatchVar(1),
                       I::Pop(2),        I::Consume(0),     I::MatchedRule(),    I::MkInt(1),
                       I::PushVar(0),    I::PushVar(1),       I::MkTuple(3),       I::Unpack(3, "#tuple"),
                       I::CheckOutputs(), I::Write(0),      I::Write(1),         I::Write(2),
                       I::Schedule()};
  EXPECT_EQ(text(one), text(oneExpected));
  // No outputs: CheckOutputs alone; only no-match patterns: nothing consumed.
  EXPECT_EQ(text(ruleListCode(ctx, "b", 0, false, {{tuple({noMatch(), noMatch()}), num(0)}}, 2, 0)),
            text({I::Label("b_0"), I::MatchRule(), I::MatchNone(), I::MatchNone(), I::MatchedRule(), I::MkInt(0),
                  I::CheckOutputs(), I::Schedule()}));
  // No rules, no handlers, no inputs.
  EXPECT_EQ(text(handlerCode(ctx, false, "e", {}, {{{"o"}, t}}, {}, std::nullopt, {})),
            text({I::Label("e"), I::Push(3), I::CreateFrame(0)}));
}

TEST(FunctionCode, ClausesConstantsAndTailCalls) {
  ExpContext ctx = boxContext();
  // functionBlock takes the argument count from this table, so both functions need an entry: one
  // argument for fib, none for the constant k.
  ctx.arities = {binds({{"fib", 1}, {"k", 0}})};
  std::vector<Clause> fib{{{num(0)}, num(1)}, {{id("n")}, ap("fib", {ap("-", {id("n"), num(1)})})}};
  AMInstrs code = functionBlock(ctx, "fib", fib);
  // The lines below index the code directly, so a listing that is too short must end the test
  // here.
  ASSERT_GE(code.size(), 4u);
  EXPECT_EQ(text({code[0], code[1]}), text({I::Label("f_fib"), I::CreateFrame(1)}));
  EXPECT_EQ(text({code.back()}), text({I::Function("f_fib", Labels{{"f_fib_0", "f_fib_1"}})}));
  std::vector<std::string> labels;
  bool tailCall = false;
  for (const AMInstr& i : code) {
    if (i.op() == Op::Label) labels.push_back(i.get<OperandKind::Text>(0));
    tailCall = tailCall || i.op() == Op::TailCall;
  }
  // One label marks the entry and one each clause, in source order.
  EXPECT_EQ(labels, (std::vector<std::string>{"f_fib", "f_fib_0", "f_fib_1"}));
  // The recursive call is the entire result of the second clause, so it has to come out as
  // TailCall.
  EXPECT_TRUE(tailCall);
  // A constant is a function of one clause without patterns.
  EXPECT_EQ(text(functionBlock(ctx, "k", {{{}, num(7)}})),
            text({I::Label("f_k"), I::CreateFrame(0), I::Label("f_k_0"), I::MatchRule(), I::MatchedRule(),
                  I::MkInt(7), I::Return(), I::Function("f_k", Labels{{"f_k_0"}})}));
  // A fresh context has no entry for g2, and the count is not worked out from the clause's single
  // pattern: the generator panics.
  EXPECT_EQ(fatalText([&] { functionBlock(boxContext(), "g2", {{{id("n")}, ap("g2", {id("n")})}}); }),
            "PANIC: functionCode: no arity for g2");
}

}  // namespace box_code_test
