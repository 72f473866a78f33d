// Case and let expressions: local functions whose blocks sit inline,
// between their call and their exit label.
#include "codegen/clause_code.h"
#include "codegen/compile_exp.h"
#include "codegen/exp_forms.h"
#include "codegen/local_defs.h"
#include "syntax/collect_funs.h"
#include "typing/dependency.h"

namespace orvo {

using namespace AbsSyn;

Compiled compileCase(const ExpContext& ctx, const LabelState& state, const CaseE& c) {
  Code code;
  LabelState s = appendCode(code, compileExp(ctx, state, c.scrutinee));
  // Read after the scrutinee is compiled, so a case inside the scrutinee has another stem.
  std::string l = labelStem(s);
  // Each rule is treated as a clause of a function with one parameter, the scrutinee.
  std::vector<Clause> clauses;
  Labels labels;
  for (const auto& [pattern, body] : c.rules) {
    clauses.emplace_back(Exps{pattern}, body);
    // The size is read before the push, so three rules give l_0, l_1 and l_2.
    labels.labels.push_back(l + "_" + std::to_string(labels.labels.size()));
  }
  // An empty rule list gives an empty frame.
  int64_t frameSize = Typing::usedNamesBy([&](const std::string& n) { return contains(ctx.ctors, n); }, clauses);
  // The call enters at c_ and comes back to Slide(1), which takes the scrutinee from under the
  // result; the Goto then skips the inline block.
  for (AMInstr i : {AMInstr::Call("c_" + l), AMInstr::Slide(1), AMInstr::Goto("cn_" + l), AMInstr::Label("c_" + l),
                    AMInstr::Label(l), AMInstr::CreateFrame(frameSize)})
    code.push_back(std::move(i));
  code.append(clauseCode(ctx, l, 0, c.rules));
  code.push_back(AMInstr::Function("c_" + l, std::move(labels)));
  code.push_back(AMInstr::Label("cn_" + l));
  return {nextLabelState(s), std::move(code)};
}

Compiled compileLet(const ExpContext& ctx, const LabelState& state, const LetE& let) {
  std::string l = labelStem(state);
  Decls grouped = collectFuns(let.decls);
  Frame frame{"l_" + l, {}};
  Env<std::string, int64_t> level;
  int64_t slot = 0;
  for (const DeclP& d : grouped)
    if (const MFunD* m = as<MFunD>(d)) {
      // A repeated name keeps its first slot and arity but still uses up a number: f, g, f, h
      // gives f 0, g 1 and h 3.
      if (!frame.slots.find(m->name)) {
        frame.slots = frame.slots.insert(m->name, slot);
        level = level.insert(m->name, m->clauses.empty() ? 0 : static_cast<int64_t>(m->clauses.front().first.size()));
      }
      ++slot;
    }
  ExpContext inner = ctx;
  // Frame and arities are in place before any definition is compiled, so the local functions can
  // refer to themselves and to each other.
  inner.frames.push_front(frame);
  inner.arities.push_front(level);
  LocalDefs defs{nextLabelState(state), 0, {}};
  const Signatures sigs = signaturesOf(grouped);
  for (const DeclP& d : grouped) defs = localDefsCode(inner, sigs, d, std::move(defs));
  // The body reaches the local functions through the new frame alone. Their arities are left out,
  // so docall does not choose CallF on their account.
  ExpContext bodyCtx = inner;
  bodyCtx.arities = ctx.arities;
  Code code = AMInstrs{AMInstr::Call("l_" + l), AMInstr::Goto("ln_" + l), AMInstr::Label("l_" + l),
                       AMInstr::CreateFrame(static_cast<int64_t>(grouped.size()))};
  code.append(std::move(defs.code));
  LabelState s = appendCode(code, compileExp(bodyCtx, defs.state, let.body));
  code.push_back(AMInstr::Return());
  code.push_back(AMInstr::Label("ln_" + l));
  code.push_back(AMInstr::Function("l_" + l, Labels{}));
  // No further step is needed: the state moved past l before the definitions were compiled.
  return {s, std::move(code)};
}

}  // namespace orvo
