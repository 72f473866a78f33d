/*
 * Turns the rules and handlers of a box into machine instructions. handlerCode writes the entry
 * block, which copies the inputs and creates one frame, then has ruleListCode add a block per
 * rule; with handlers, a second entry with its own frame and handlerRuleCode's blocks follow. Each
 * rule or handler is compiled in its own copy of the context, with its pattern's variables as the
 * innermost frame. The labels must match those boxHeaderCode announces, such as b_0 and b_handler
 * for box b.
 */
#include "codegen/box_code.h"

#include "codegen/clause_code.h"
#include "codegen/compile_exp.h"
#include "codegen/name_groups.h"
#include "codegen/patterns.h"
#include "typing/dependency.h"

namespace orvo {

using namespace AbsSyn;
using I = AMInstr;

namespace {

int64_t portCount(const std::vector<PortGroup>& groups) { return static_cast<int64_t>(numberNames(groups).size()); }

// The right side's value goes to the outputs: a tuple is spread over them.
void writeOutputs(AMInstrs& code, int64_t outputs) {
  // Three outputs give Unpack 3, CheckOutputs, Write 0, Write 1, Write 2. With one output a tuple
  // stays whole and is written as it is.
  if (outputs > 1) code.push_back(I::Unpack(outputs, std::string("#tuple")));
  code.push_back(I::CheckOutputs());
  for (int64_t o = 0; o < outputs; ++o) code.push_back(I::Write(o));
}

int64_t frameSize(const NameSet& ctors, std::vector<Clause> clauses) {
  return Typing::usedNamesBy([&](const std::string& n) { return contains(ctors, n); }, clauses);
}

ExpContext withFrame(const ExpContext& ctx, Frame f) {
  ExpContext inner = ctx;
  inner.frames.push_front(std::move(f));
  return inner;
}

}  // namespace

AMInstrs ruleListCode(const ExpContext& ctx, const std::string& box, int64_t first, bool fair, const Matches& rules,
                      int64_t inputs, int64_t outputs) {
  AMInstrs code;
  int64_t k = first;
  for (const auto& [lhs, rhs] : rules) {
    const TupleE* t = as<TupleE>(lhs);
    // With two inputs the left side (x, y) is two patterns, one per input; with a single input it
    // is one pattern for a tuple value.
    Exps patterns = t && inputs != 1 ? t->components : Exps{lhs};
    ExpContext inner = withFrame(ctx, clauseFrame(ctx.ctors, "", patterns));
    code.push_back(I::Label(box + "_" + std::to_string(k)));
    code.push_back(I::MatchRule());
    for (const ExpP& p : patterns) {
      if (!isRealPattern(p)) {
        code.push_back(I::MatchNone());
        continue;
      }
      code.push_back(I::MatchAvailable());
      append(code, cP(ctx.ctors, inner.frames, p));
    }
    for (size_t j = 0; j < patterns.size(); ++j)
      append(code, argDestructCode(ctx.ctors, inner.frames, static_cast<int64_t>(j), patterns[j]));
    // Consuming waits until every pattern has been matched, so a rule that fails on its second
    // input leaves the first in place.
    for (size_t j = 0; j < patterns.size(); ++j) append(code, consumeCode(static_cast<int64_t>(j), patterns[j]));
    code.push_back(I::MatchedRule());
    append(code, compileExp(inner, LabelState{box, k, 0}, rhs).second);
    writeOutputs(code, outputs);
    if (fair) code.push_back(I::Reorder());
    code.push_back(I::Schedule());
    ++k;
  }
  return code;
}

AMInstrs handlerRuleCode(const ExpContext& ctx, const std::string& handlerLabel, int64_t first,
                         const std::vector<Handler>& handlers, int64_t outputs) {
  AMInstrs code;
  int64_t k = first;
  for (const auto& [exn, pattern, rhs] : handlers) {
    std::string label = handlerLabel + "_" + std::to_string(k);
    ExpContext inner = withFrame(ctx, clauseFrame(ctx.ctors, label, {pattern}));
    // The exception's value is unpacked as a one-argument constructor named exn, which leaves the
    // argument for the pattern code.
    for (I i : {I::Label(label), I::MatchRule(), I::MatchExn(exn), I::CopyArg(0), I::Unpack(1, exn)}) code.push_back(i);
    append(code, cP(ctx.ctors, inner.frames, pattern));
    // The variables inside a structured pattern are filled as in rules.
    append(code, destructCode(ctx.ctors, inner.frames, {pattern}));
    code.push_back(I::MatchedRule());
    append(code, compileExp(inner, LabelState{handlerLabel, k, 0}, rhs).second);
    writeOutputs(code, outputs);
    code.push_back(I::Schedule());
    ++k;
  }
  return code;
}

AMInstrs handlerCode(const ExpContext& ctx, bool fair, const std::string& box, const std::vector<PortGroup>& inputs,
                     const std::vector<PortGroup>& outputs, const Matches& rules, const Bounds& bounds,
                     const std::vector<Handler>& handlers) {
  int64_t n = portCount(inputs), o = portCount(outputs);
  AMInstrs code{I::Label(box)};
  // Last input first, so that input 0 ends on top: three inputs give CopyInput 2, 1, 0.
  for (int64_t i = n - 1; i >= 0; --i) code.push_back(I::CopyInput(i));
  code.push_back(I::Push(3));
  std::vector<Clause> ruleClauses;
  for (const auto& [lhs, rhs] : rules) ruleClauses.push_back({{lhs}, rhs});
  code.push_back(I::CreateFrame(frameSize(ctx.ctors, ruleClauses)));
  if (fair) code.push_back(I::StartMatches());
  Matches bounded = rules;
  // The time limit wraps only the right side, so matching is not timed. bounded is a copy, and
  // rules stays as the caller passed it.
  if (bounds && std::get<0>(**bounds))
    for (Match& r : bounded) r.second = mkExp(WithinE{r.second, mkExp(TimeE{*std::get<0>(**bounds)}), std::nullopt});
  append(code, ruleListCode(ctx, box, 0, fair, bounded, n, o));
  if (handlers.empty()) return code;
  std::string h = box + "_handler";
  std::vector<Clause> handlerClauses;
  Labels labels;
  for (const auto& [exn, pattern, rhs] : handlers) {
    handlerClauses.push_back({{pattern}, rhs});
    // The size is read before the label is added, giving h_0, h_1, ... in step with the numbers
    // handlerRuleCode counts from 0.
    labels.labels.push_back(h + "_" + std::to_string(labels.labels.size()));
  }
  code.push_back(I::Label(h));
  code.push_back(I::CreateFrame(frameSize(ctx.ctors, handlerClauses)));
  append(code, handlerRuleCode(ctx, h, 0, handlers, o));
  code.push_back(I::Function(h, labels));
  return code;
}

}  // namespace orvo
