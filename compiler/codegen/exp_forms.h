// The translations of the expression forms that compileExp dispatches to.
#pragma once

#include "codegen/exp_context.h"
#include "syntax/absyn.h"

namespace orvo {

// The values of es pushed last first, so that the first ends on top. As
// the arguments of a callee, each is brought into its parameter's type in
// the callee's signature.
Compiled argumentCode(const ExpContext& ctx, const LabelState& state, const AbsSyn::Exps& es,
                      const std::string& callee = {});
Compiled compileApplication(const ExpContext& ctx, const LabelState& state, const AbsSyn::ExpP& whole,
                            const AbsSyn::ApE& ap);
Compiled compileTailCall(const ExpContext& ctx, const LabelState& state, const AbsSyn::ApETC& tc,
                         const AbsSyn::Annots& annots);
Compiled compileIf(const ExpContext& ctx, const LabelState& state, const AbsSyn::IfE& e);
Compiled compileWithin(const ExpContext& ctx, const LabelState& state, const AbsSyn::ExpP& whole,
                       const AbsSyn::WithinE& w);
Compiled compileProfile(const ExpContext& ctx, const LabelState& state, const AbsSyn::ProfileE& p);
Compiled compileVerify(const ExpContext& ctx, const LabelState& state, const AbsSyn::VerifyE& v);
Compiled compileCase(const ExpContext& ctx, const LabelState& state, const AbsSyn::CaseE& c);
Compiled compileLet(const ExpContext& ctx, const LabelState& state, const AbsSyn::LetE& l);
Compiled compileCoerce(const ExpContext& ctx, const LabelState& state, const AbsSyn::ExpP& whole,
                       const AbsSyn::CoerceE& c);
Compiled compileRaise(const ExpContext& ctx, const LabelState& state, const AbsSyn::RaiseE& r);
Compiled compileUndef(const ExpContext& ctx, const LabelState& state);
Compiled compileTrace(const ExpContext& ctx, const LabelState& state, const AbsSyn::TraceE& t,
                      const AbsSyn::Annots& annots);
[[noreturn]] void cannotCompile(const AbsSyn::ExpP& e);

// The context for the parts of a form whose closing code must run.
ExpContext withPlainCalls(const ExpContext& ctx);

}  // namespace orvo
