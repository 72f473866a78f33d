// Time and space bounds, profile and verify blocks: a body between an
// opening and a closing instruction.
#include "backend/exp_cost.h"
#include "backend/type_size.h"
#include "codegen/compile_exp.h"
#include "codegen/exp_forms.h"
#include "codegen/time_units.h"

namespace orvo {

using namespace AbsSyn;

namespace {

// Adds no labels of its own, so the state handed on is the one the body ended with. The closing
// instruction runs only if control reaches the end of the body.
Compiled bracketed(AMInstr open, Compiled body, AMInstr close) {
  Code code = AMInstrs{std::move(open)};
  LabelState s = appendCode(code, std::move(body));
  code.push_back(std::move(close));
  return {s, std::move(code)};
}

// The handler label is the stem of the state after the body.
Compiled timeBound(const ExpContext& ctx, const LabelState& state, const WithinE& w, const Amount& time) {
  Compiled body = compileExp(withPlainCalls(ctx), state, w.exp);
  // Read after the body, m differs from the stems handed out inside it, nested bounds included. A
  // body that ends in state (f, 0, 3) gives the labels f_0_3 and wn_f_0_3, and the caller goes on
  // with j = 4.
  std::string m = labelStem(body.first);
  Code code = AMInstrs{AMInstr::Within(m, timeToUS(time))};
  LabelState s = appendCode(code, std::move(body));
  // A body that finishes jumps over the handler to DoneWithin. The handler raises the given
  // exception, or Timeout, with an empty tuple as its argument.
  for (AMInstr i : {AMInstr::Goto("wn_" + m), AMInstr::Label(m), AMInstr::RaiseWithin(), AMInstr::MkTuple(0),
                    AMInstr::Raise(w.exn.value_or("Timeout")), AMInstr::Label("wn_" + m), AMInstr::DoneWithin()})
    code.push_back(std::move(i));
  return {nextLabelState(s), std::move(code)};
}

}  // namespace

Compiled compileWithin(const ExpContext& ctx, const LabelState& state, const ExpP& whole, const WithinE& w) {
  if (const TimeE* t = as<TimeE>(w.bound)) return timeBound(ctx, state, w, t->value);
  const SpaceE* space = as<SpaceE>(w.bound);
  // A bound that is neither a time nor a space ends the compilation here, so space is not null
  // below.
  if (!space) cannotCompile(whole);
  std::string exn = w.exn.value_or("");
  AMInstr open = AMInstr::WithinSpace(toBytes(*space->value), toBytes(*space->second), exn);
  return bracketed(std::move(open), compileExp(withPlainCalls(ctx), state, w.exp), AMInstr::DoneWithinSpace(exn));
}

Compiled compileProfile(const ExpContext& ctx, const LabelState& state, const ProfileE& p) {
  return bracketed(AMInstr::StartProfile(), compileExp(withPlainCalls(ctx), state, p.exp), AMInstr::EndProfile());
}

Compiled compileVerify(const ExpContext& ctx, const LabelState& state, const VerifyE& v) {
  Compiled body = compileExp(withPlainCalls(ctx), state, v.exp);
  // The cost comes from the source expression, not from the compiled body, and its heap and
  // stackmax figures travel on the closing instruction.
  Cost c = verifycost(ctx.verifyCosts, ctx.ctors, v.exp);
  return bracketed(AMInstr::StartVerify(), std::move(body), AMInstr::EndVerify(c.heap, c.stackmax));
}

}  // namespace orvo
