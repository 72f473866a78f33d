// The shape of a vector type as the builtin generators read it: the sizes of
// its nested levels, their product, their text and the innermost element.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "syntax/typedefs.h"

namespace TrafosAux {

struct VectorShape {
  std::vector<int64_t> sizes;  // outermost first
  int64_t total;               // the product of the sizes
  std::string sizeText;        // the sizes joined by "_": 2_3
  TypeDefs::TypeP element;
};

// A type without a known size gives ([1], 1, "1", the type itself) and,
// with the debug switch on, the line "-- sort-of-PANIC: mkBuiltinFct:
// length: unknown size for vector of type " and the type.
VectorShape vectorShape(const TypeDefs::TypeP& t);

}  // namespace TrafosAux
