/*
 * Derives a shape from the flattened level sizes, falling back to length 1 when none is known.
 */
#include "printer/vector_shape.h"

#include "printer/generated_names.h"
#include "printer/type_texts.h"
#include "syntax/state.h"

namespace TrafosAux {

VectorShape vectorShape(const TypeDefs::TypeP& t) {
  auto [sizes, element] = flattenVectorTypes(t);
  if (sizes.empty()) {
    orvo::debugTrace(
        [&] { return "-- sort-of-PANIC: mkBuiltinFct: length: unknown size for vector of type " + showTy(t); }, 0);
    return {{1}, 1, "1", element};
  }
  int64_t total = 1;
  for (int64_t n : sizes) total *= n;
  // Made before sizes is moved into the result; 2 and 3 give 2_3, total 6.
  std::string text = vectorSizeText(sizes);
  return {std::move(sizes), total, std::move(text), element};
}

}  // namespace TrafosAux
