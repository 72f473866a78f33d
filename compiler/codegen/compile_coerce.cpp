// Coercions, raises and the undefined value.
#include "codegen/compile_exp.h"
#include "codegen/exp_forms.h"
#include "codegen/sized_results.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/int_width.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace orvo {

using namespace AbsSyn;
using TypeDefs::TagKind;

namespace {

// nat and word types, of any size, are plain int.
TypeDefs::TypeP normalForm(const TypeDefs::TypeP& t) {
  // The size is dropped along with the tag, so nat 8 and word 16 have the same normal form. An int
  // type passes through as it is, with any arguments it carries.
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  if (c && (c->tag.kind == TagKind::Tnat || c->tag.kind == TagKind::Tword)) return TypeDefs::mkTcon(TagKind::Tint);
  return t;
}

// The primitive that converts to the target, or none.
const char* conversionTo(const TypeDefs::TypeP& target) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(target);
  if (!c) return nullptr;
  switch (c->tag.kind) {
    case TagKind::Tchar: return "toChar";
    case TagKind::Tfloat: return "toFloat";
    case TagKind::Tint: return "toInt";
    case TagKind::Tstring: return "show";
    default: return nullptr;
  }
}

// False for a type that is not a constructor, such as a type variable.
bool hasTag(const TypeDefs::TypeP& t, TagKind kind) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  return c && c->tag.kind == kind;
}

bool isBoolTarget(const TypeDefs::TypeP& t) { return hasTag(t, TagKind::Tbool); }
// int, nat and word, in normal form.
bool isIntegral(const TypeDefs::TypeP& t) { return hasTag(t, TagKind::Tint); }

}  // namespace

// Leaves the converted value in place of the original. The order of the tests matters: narrowing,
// then equal types, then bool, then the conversion primitives.
Compiled compileCoerce(const ExpContext& ctx, const LabelState& state, const ExpP& whole, const CoerceE& c) {
  Compiled out = compileExp(withPlainCalls(ctx), state, c.exp);
  TypeDefs::TypeP source = TypeDefs::typeOrNullT(getAType(c.exp));
  TypeDefs::TypeP target = TypeDefs::typeOrNullT(getAType(whole));
  // Asked first, because normal forms hide sizes: word 32 and word 8 would compare equal below and
  // the value would go through unchanged.
  if (AMInstrs narrowing = narrowingCode(target, source); !narrowing.empty()) {
    out.second.append(narrowing);
    return out;
  }
  TypeDefs::TypeP normalTarget = normalForm(target);
  // The same representation needs no code, as from nat to int.
  if (normalForm(source) == normalTarget) return out;
  // Tested before conversionTo, which has no primitive for bool. A float source is not integral,
  // so float to bool ends in the fatal error below.
  if (isBoolTarget(normalTarget) && isIntegral(normalForm(source))) {
    // True when the value is not zero.
    out.second.push_back(AMInstr::MkInt(0));
    // Compares the value with the 0 just pushed: 7 gives true, 0 gives false. The primitive gets
    // the source type with its size, not the normal form.
    out.second.push_back(AMInstr::CallPrim("!=", Typed(source)));
    return out;
  }
  const char* prim = conversionTo(normalTarget);
  if (!prim) fatal("cannot compile coercion: " + TypeDefs::tyText(source) + " to " + TypeDefs::tyText(target));
  out.second.push_back(AMInstr::CallPrim(prim, Typed(source)));
  return out;
}

// The argument's value is on top of the stack when Raise runs. No labels are made, so the
// argument's state is returned as it is.
Compiled compileRaise(const ExpContext& ctx, const LabelState& state, const RaiseE& r) {
  Compiled out = compileExp(ctx, state, r.arg);
  out.second.push_back(AMInstr::Raise(r.exn));
  return out;
}

// Has the same shape as compileRaise: an empty tuple serves as the argument of the exception.
Compiled compileUndef(const ExpContext& ctx, const LabelState& state) {
  Compiled out = compileExp(ctx, state, mkExp(TupleE{}));
  out.second.push_back(AMInstr::Raise("undefined"));
  return out;
}

}  // namespace orvo
