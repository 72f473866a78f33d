#include "codegen/sized_results.h"

#include <unordered_set>

#include "syntax/int_width.h"

namespace orvo {

using namespace TypeDefs;

std::optional<AMInstr> wrapFor(const TypeP& t) {
  const std::optional<IntWidth> w = narrowWidth(t);
  if (!w) return std::nullopt;
  // Type strings do not tell a nat from an int: a nat wraps as the word of
  // its size, whose values it has.
  return AMInstr::Wrap(Typed(mkTcon(w->isSigned ? TagKind::Tint : TagKind::Tword, {mkTcon(mkTsize(w->bits))})));
}

bool resultAtOperandType(const std::string& prim) {
  static const std::unordered_set<std::string> prims = {"+",    "-",    "*",    "**",   "div",  "mod",
                                                        "%",    "min",  "max",  "^&",   "^|",   "^",
                                                        "~",    "lshl", "lshr", "ashl", "ashr", "rotl",
                                                        "rotr", "bitset", "bitclr", "bitxor"};
  return prims.count(prim) != 0;
}

int64_t literalAt(int64_t value, const std::optional<TypeP>& t) {
  const std::optional<IntWidth> w = t ? narrowWidth(*t) : std::nullopt;
  return w ? wrapTo(value, *w) : value;
}

}  // namespace orvo
