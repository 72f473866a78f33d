/*
 * Builds generated names by handing genName a stem and the types that tell instances apart;
 * coercionFctName joins two type names itself.
 */
#include "printer/builtin_fct_names.h"

#include "printer/red_ty.h"

namespace TrafosAux {

using TypeDefs::TypeP;

std::string builtinFctName(const std::string& b, const std::vector<TypeP>& args, const TypeP& res, NameMode mode) {
  if (b != "vecdef" && b != "vecmake") return genName(b, args, mode);
  std::vector<TypeP> named = args;
  named.push_back(res);
  return genName(b, named, mode);
}

// The size is part of the stem, so the element is the only type passed on.
std::string vecConName(const VectorShape& shape, NameMode mode) {
  return genName("?V" + shape.sizeText + "_", {shape.element}, mode);
}

std::string mkVectorName(const VectorShape& shape, NameMode mode) {
  return genName("mkVector" + shape.sizeText + "_", {shape.element}, mode);
}

std::string consName(const TypeP& e, NameMode mode) { return genName("?C", {e}, mode); }

std::string nilName(const TypeP& e, NameMode mode) { return genName("?N", {e}, mode); }

// Both types are reduced first, so types with equal reductions share one conversion name.
std::string coercionFctName(const TypeP& a, const TypeP& b) {
  return fixConName(tyname(redTy(a)) + "To" + tyname(redTy(b)));
}

}  // namespace TrafosAux
