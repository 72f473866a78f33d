// The instance types of the vector builtins "@", "nth" and "vecdef" made
// fixed where the inferred type still holds fresh type variables.
#include "printer/fixed_types.h"
#include "printer/fun_types.h"
#include "printer/lifted_marking.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"

namespace TrafosAux {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

// The element of the vector that the index type's size counts.
std::optional<TypeP> fixIndexing(const ExpP& e, const std::vector<TypeP>& args, const TypeP& result) {
  if (hasNoFreshTyVars(result)) {
    const std::optional<int64_t> n = TypeDefs::get_size(args[1]);
    if (!n)
      orvo::fatal("PANIC: fixTypeOfBuiltinFct: no size annotation in index of '@' in expr '" + ShowAnnot::ashow(e));
    return TypeDefs::mkArrowTy({TypeDefs::mkSizedVectorTy(*n, result), TypeDefs::intTy()}, result);
  }
  if (allHaveNoFreshTyVars(args)) return TypeDefs::mkArrowTy(args, TypeDefs::baseTy(args[0]));
  return std::nullopt;
}

// The vector made of the results of the generating function.
std::optional<TypeP> fixVecdef(const ExpP& e, const TypeP& ty, const std::vector<TypeP>& args, const TypeP& result) {
  if (hasNoFreshTyVars(result))
    orvo::fatal("PANIC: fixTypeOfBuiltinFct: vecdef: don't know how to fix polymorphic type " + showTy(ty) +
                " for expression " + ShowAnnot::ashow(e));
  const TypeDefs::Tcon* vec = TypeDefs::asTcon(result);
  if (!vec || vec->tag.kind != TypeDefs::TagKind::Tvector || vec->args.size() != 2) return std::nullopt;
  if (TypeDefs::asTvar(vec->args[0]))
    orvo::fatal("PANIC: fixTypeOfBuiltinFct: no size annotation in result of 'vecdef' in expr '" + ShowAnnot::ashow(e) +
                " of type " + showTy(ty));
  return TypeDefs::mkArrowTy(args, TypeDefs::mkTcon(TypeDefs::TagKind::Tvector, {vec->args[0], resType(args[1])}));
}

}  // namespace

std::optional<TypeP> fixTypeOfBuiltinFct(const ExpP& e, const TypeP& ty) {
  if (hasNoFreshTyVars(ty)) return ty;
  const auto* ap = as<ApE>(e);
  if (!ap) return std::nullopt;
  const bool indexing = ap->name == "@" || ap->name == "nth";
  if (!indexing && ap->name != "vecdef") return std::nullopt;
  if (indexing && (ap->args.empty() || !getAType(ap->args.front()))) return std::nullopt;
  const std::vector<TypeP> args = argTypes(ty);
  const TypeP& result = resType(ty);
  if (args.size() < 2)
    orvo::fatal("PANIC: fixTypeOfBuiltinFct: too few argument types in '" + ShowAnnot::ashow(e) + "' :: " + showTy(ty));
  return indexing ? fixIndexing(e, args, result) : fixVecdef(e, ty, args, result);
}

}  // namespace TrafosAux
