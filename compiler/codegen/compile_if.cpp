// Conditionals: the else-block falls through from the test, the then-block
// is jumped to.
#include "codegen/compile_exp.h"
#include "codegen/exp_forms.h"

namespace orvo {

using namespace AbsSyn;

// The stem is read first and the state advanced before the condition, so a conditional nested in
// any of the three parts gets other labels. Labels are handed out in source order, although the
// else-block is emitted before the then-block.
Compiled compileIf(const ExpContext& ctx, const LabelState& state, const IfE& e) {
  std::string stem = labelStem(state);
  Code cond, then, els;
  LabelState s = appendCode(cond, compileExp(ctx, nextLabelState(state), e.cond));
  s = appendCode(then, compileExp(ctx, s, e.then_));
  s = appendCode(els, compileExp(ctx, s, e.else_));
  Code code = std::move(cond);
  code.push_back(AMInstr::If("t_" + stem));
  code.append(std::move(els));
  code.push_back(AMInstr::Goto("n_" + stem));
  code.push_back(AMInstr::Label("t_" + stem));
  code.append(std::move(then));
  code.push_back(AMInstr::Label("n_" + stem));
  return {s, std::move(code)};
}

}  // namespace orvo
