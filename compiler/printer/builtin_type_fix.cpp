// The instance types of the vector builtins "@", "nth", "vecdef" and
// "vecmake" made fixed where the inferred type still holds fresh type
// variables.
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

// The vector of the results of the generating function (the second
// argument), its size the result's or else the literal count's; absent
// where that leaves the type open.
std::optional<TypeP> fixGenerated(const ExpP& e, const ApE& ap, const TypeP& ty, const std::vector<TypeP>& args,
                                  const TypeP& result, std::optional<int64_t> count) {
  if (hasNoFreshTyVars(result)) {
    if (ap.name != "vecdef") return std::nullopt;
    orvo::fatal("PANIC: fixTypeOfBuiltinFct: vecdef: don't know how to fix polymorphic type " + showTy(ty) +
                " for expression " + ShowAnnot::ashow(e));
  }
  const TypeDefs::Tcon* vec = TypeDefs::asTcon(result);
  if (!vec || vec->tag.kind != TypeDefs::TagKind::Tvector || vec->args.size() != 2) return std::nullopt;
  TypeP size = vec->args[0];
  if (TypeDefs::asTvar(size)) {
    if (!count || *count < 0) return std::nullopt;
    size = TypeDefs::mkTcon(TypeDefs::mkTsize(*count));
  }
  TypeP fixed = TypeDefs::mkArrowTy(args, TypeDefs::mkTcon(TypeDefs::TagKind::Tvector, {size, resType(args[1])}));
  if (!hasNoFreshTyVars(fixed)) return std::nullopt;
  return fixed;
}

}  // namespace

std::optional<TypeP> fixTypeOfBuiltinFct(const ExpP& e, const TypeP& ty, std::optional<int64_t> count) {
  if (hasNoFreshTyVars(ty)) return ty;
  const auto* ap = as<ApE>(e);
  if (!ap) return std::nullopt;
  const bool indexing = ap->name == "@" || ap->name == "nth";
  if (!indexing && ap->name != "vecdef" && ap->name != "vecmake") return std::nullopt;
  if (indexing && (ap->args.empty() || !getAType(ap->args.front()))) return std::nullopt;
  const std::vector<TypeP> args = argTypes(ty);
  const TypeP& result = resType(ty);
  if (args.size() < 2)
    orvo::fatal("PANIC: fixTypeOfBuiltinFct: too few argument types in '" + ShowAnnot::ashow(e) + "' :: " + showTy(ty));
  return indexing ? fixIndexing(e, args, result) : fixGenerated(e, *ap, ty, args, result, count);
}

}  // namespace TrafosAux
