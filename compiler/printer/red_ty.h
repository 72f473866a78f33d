// Reduction of list, tuple and vector types to the generated data types
// named for them (?list1int, ?tuple2intnat, ?vector2_5_1int). A type that
// is already reduced stays as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "syntax/annotations.h"
#include "syntax/typedefs.h"

namespace TrafosAux {

// Arrows reduced on both sides; a tuple with fresh type variables is left
// unreduced with a warning on standard error, such a list is an internal
// error.
TypeDefs::TypeP redTy(const TypeDefs::TypeP& t);
// Each type of ts reduced, in order.
std::vector<TypeDefs::TypeP> redTys(const std::vector<TypeDefs::TypeP>& ts);

struct ReducedVector {
  TypeDefs::TypeP type;  // ?vector data type: the sizes, then the element
  std::string typeName;
  std::string conName;  // ?V constructor
  std::vector<int64_t> sizes;
  TypeDefs::TypeP element;
};
// The reduction of a fixed vector type of known sizes. An already reduced
// vector comes back unchanged with empty names and no sizes, and a warning
// on standard error.
ReducedVector redVecTy(const TypeDefs::TypeP& t);

// The node with its type annotation, if any, reduced.
template <AbsSyn::Annotated N>
N redTyOpt(const N& node) {
  std::optional<TypeDefs::TypeP> t = AbsSyn::getAType(node);
  return t ? AbsSyn::setAType(node, redTy(*t)) : node;
}

}  // namespace TrafosAux
