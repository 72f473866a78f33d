/*
 * Turns an expression tree into stack code by dispatching on its form. Literals and names are
 * translated on the spot and hand back the label state they were given; compound forms go to their
 * own functions, which call compileExp again for their parts. The label state runs through these
 * calls one after the other, so a part must be compiled with the state its predecessor returned,
 * or two forms could share a label. The context goes down by reference and is copied where a form
 * changes it.
 */
#include "codegen/compile_exp.h"

#include <iostream>

#include "codegen/exp_forms.h"
#include "codegen/free_builtins.h"
#include "codegen/sized_results.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/one_of.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace orvo {

using namespace AbsSyn;

namespace {

// A variable, a constructor, a function used as a value, a foreign
// function, or a call of a function without arguments.
AMInstrs nameCode(const ExpContext& ctx, const std::string& name) {
  // The order of the tests decides what a name means: a local binding hides a constructor, a
  // function and a foreign function of the same name.
  if (std::optional<FrameHit> hit = findFrame(name, ctx.frames)) return pushVarCode(*hit);
  if (contains(ctx.ctors, name)) return {AMInstr::MkCon(name, 0)};
  // No frame binds the name at this point, so the label is always "f_" and the name.
  std::string label = fnLabel(ctx.frames, name);
  // The test must hold only for names that the arities bind, since the result of find is
  // dereferenced without a check.
  if (compileLevelHelperB(ctx.arities, int64_t{0}, name))
    return {AMInstr::MkFun(label, *ctx.arities.find(name), 0)};
  if (contains(ctx.externs, name)) return {AMInstr::CallExtern("&" + name)};
  // A name found in none of the tables also ends here and becomes a plain Call of its "f_" label.
  return {docall(name, ctx.arities, label)};
}

// The no-result marker of a rule's output; without a known output, a warning.
AMInstrs noMatchCode(const ExpP& e) {
  // A negative destination means that no output is known. It is reported on stderr only:
  // compilation goes on and MkNone carries the negative number.
  int64_t dest = getADest(e);
  if (dest < 0) {
    std::string type = TypeDefs::tyText(TypeDefs::typeOrNullT(getAType(e)));
    std::cerr << "-- " << getALex(e) << " WARNING: unobvious wire for result '*'::" << type << "\n";
  }
  return {AMInstr::MkNone(dest)};
}

}  // namespace

// Does not return, which is why the catch-all case in compileExp needs no value after calling it.
void cannotCompile(const ExpP& e) { fatal("cannot compile: " + ShowAnnot::ashow(e)); }

// Works on a copy, so expressions beside the form can still use tail calls, while everything
// nested in it inherits the flag.
ExpContext withPlainCalls(const ExpContext& ctx) {
  ExpContext inner = ctx;
  inner.plainCalls = true;
  return inner;
}

// The catch-all lambda at the end takes just the forms that no other case names, so a new form of
// expression stops the compiler until it gets a case.
Compiled compileExp(const ExpContext& ctx, const LabelState& state, const ExpP& e) {
  auto same = [&](AMInstrs code) { return Compiled{state, std::move(code)}; };
  return std::visit(
      overloaded{
          [&](const ApE& x) { return compileApplication(ctx, state, e, x); },
          [&](const ApETC& x) { return compileTailCall(ctx, state, x, e->annots); },
          [&](const BoolE& x) { return same({AMInstr::MkBool(x.value)}); },
          [&](const CharE& x) { return same({AMInstr::MkChar(x.value)}); },
          [&](const FloatE& x) { return same({AMInstr::MkFloat(x.value)}); },
          [&](const OneOf<IntE, NatE, WordE> auto& x) { return same({AMInstr::MkInt(literalAt(x.value, getAType(e)))}); },
          [&](const StringE& x) { return same({AMInstr::MkString(x.value)}); },
          [&](const TimeE& x) { return same({AMInstr::MkInt(x.value.first)}); },
          [&](const TupleE& x) {
            // For (a, b) the code pushes b, then a, then runs MkTuple(2), which relies on the
            // first component being on top.
            Compiled c = argumentCode(ctx, state, x.components);
            c.second.push_back(AMInstr::MkTuple(static_cast<int64_t>(x.components.size())));
            return c;
          },
          [&](const VectorE& x) {
            // No callee is named, here or for tuples, so the elements are not brought into
            // parameter types.
            Compiled c = argumentCode(ctx, state, x.elements);
            c.second.push_back(AMInstr::MkVector(static_cast<int64_t>(x.elements.size())));
            return c;
          },
          [&](const BrackE& x) { return compileExp(ctx, state, x.inner); },
          [&](const TypeE& x) { return compileExp(ctx, state, x.exp); },
          [&](const IdE& x) { return same(nameCode(ctx, x.name)); },
          [&](const NoMatchE&) { return same(noMatchCode(e)); },
          [&](const IfE& x) { return compileIf(ctx, state, x); },
          [&](const WithinE& x) { return compileWithin(ctx, state, e, x); },
          [&](const ProfileE& x) { return compileProfile(ctx, state, x); },
          [&](const VerifyE& x) { return compileVerify(ctx, state, x); },
          [&](const CaseE& x) { return compileCase(ctx, state, x); },
          [&](const LetE& x) { return compileLet(ctx, state, x); },
          [&](const CoerceE& x) { return compileCoerce(ctx, state, e, x); },
          [&](const RaiseE& x) { return compileRaise(ctx, state, x); },
          [&](const TraceE& x) { return compileTrace(ctx, state, x, e->annots); },
          [&](const UndefE&) { return compileUndef(ctx, state); },
          [&](const auto&) -> Compiled { cannotCompile(e); },
      },
      e->v);
}

}  // namespace orvo
