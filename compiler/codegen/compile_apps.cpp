// Applications of named functions, constructors, builtins, foreign
// functions and function values; self tail calls; traces.
#include "codegen/compile_exp.h"
#include "codegen/exp_forms.h"
#include "codegen/free_builtins.h"
#include "codegen/sized_results.h"
#include "syntax/annotations.h"
#include "syntax/type_ops.h"

namespace orvo {

using namespace AbsSyn;

namespace {

// The instructions that consume the n argument values of a call of f.
AMInstrs callCode(const ExpContext& ctx, const std::string& f, const Exps& args) {
  int64_t n = static_cast<int64_t>(args.size());
  if (std::optional<FrameHit> hit = findFrame(f, ctx.frames)) {
    if (hit->depth == 0) return {AMInstr::CallVar(hit->slot, n), AMInstr::SlideVar(hit->slot)};
    return {AMInstr::CallVarF(hit->depth, hit->slot, n), AMInstr::SlideVarF(hit->depth, hit->slot)};
  }
  if (isFreeBuiltin(ctx.arities, f)) {
    // A builtin without arguments has no argument type to take: the empty tuple stands in.
    TypeDefs::TypeP t = args.empty() ? TypeDefs::nullT() : TypeDefs::typeOrNullT(getAType(args.front()));
    AMInstrs code{AMInstr::CallPrim(f, Typed(t))};
    if (std::optional<AMInstr> wrap = resultAtOperandType(f) ? wrapFor(t) : std::nullopt) code.push_back(*wrap);
    return code;
  }
  if (contains(ctx.externs, f)) return {AMInstr::CallExtern("&" + f)};
  if (contains(ctx.ctors, f)) return {AMInstr::MkCon(f, n)};
  std::string label = fnLabel(ctx.frames, f);
  const int64_t* arity = ctx.arities.find(f);
  if (arity && *arity > n) return {AMInstr::MkFun(label, *arity, n)};
  AMInstr call = docall(f, ctx.arities, label);
  if (arity && *arity < n) {
    AMInstrs code{call, AMInstr::Slide(*arity)};
    for (int64_t k = *arity; k < n; ++k) {
      code.push_back(AMInstr::Ap(1));
      code.push_back(AMInstr::Slide(2));
    }
    return code;
  }
  return {call, AMInstr::Slide(n)};
}

// Integer division has no float form (the float remainder has: "%" and
// "mod" on floats are fmod), so div on float operands stops here.
void refuseFloatDiv(const ExpP& whole, const ApE& ap) {
  if (ap.name != "div" || ap.args.empty()) return;
  const std::optional<TypeDefs::TypeP> t = getAType(ap.args.front());
  const TypeDefs::Tcon* c = t ? TypeDefs::asTcon(*t) : nullptr;
  if (!c || c->tag.kind != TypeDefs::TagKind::Tfloat) return;
  fatal("'div' not defined for floats at " + getALex(whole) + " (/ divides floats)");
}

}  // namespace

Compiled argumentCode(const ExpContext& ctx, const LabelState& state, const Exps& es, const std::string& callee) {
  // A name of the frames hides the top-level function of that name.
  const bool topLevel = !callee.empty() && !findFrame(callee, ctx.frames);
  Compiled out{state, {}};
  for (size_t k = es.size(); k-- > 0;) {
    out.first = appendCode(out.second, compileExp(ctx, out.first, es[k]));
    if (topLevel) out.second.append(passedCode(*ctx.signatures, callee, k, es[k]));
  }
  return out;
}

Compiled compileApplication(const ExpContext& ctx, const LabelState& state, const ExpP& whole, const ApE& ap) {
  refuseFloatDiv(whole, ap);
  Compiled c = argumentCode(ctx, state, ap.args, ap.name);
  c.second.append(callCode(ctx, ap.name, ap.args));
  return c;
}

Compiled compileTailCall(const ExpContext& ctx, const LabelState& state, const ApETC& tc, const Annots& annots) {
  // Below a form with closing code, or when the name is a variable that
  // hides the function (a parameter named like it), it is an ordinary call.
  if (ctx.plainCalls || findFrame(*tc.name, ctx.frames))
    return compileExp(ctx, state, mkExp(ApE{*tc.name, tc.args}, annots));
  Compiled c = argumentCode(ctx, state, tc.args, *tc.name);
  c.second.push_back(AMInstr::TailCall(fnLabel(ctx.frames, *tc.name) + "_0", static_cast<int64_t>(tc.args.size()),
                                       tc.third, tc.fourth));
  return c;
}

Compiled compileTrace(const ExpContext& ctx, const LabelState& state, const TraceE& t, const Annots& annots) {
  return compileExp(withPlainCalls(ctx), state, mkExp(ApE{"write", {t.first, t.second}}, annots));
}

}  // namespace orvo
