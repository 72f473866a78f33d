#include "syntax/literal_size.h"

#include <string>

namespace TypeDefs {

// "#bits.n": no variable written in a program starts with '#'.
TName literalSizeName(int64_t bits, int64_t n) {
  return mkIdName("#" + std::to_string(bits) + "." + std::to_string(n));
}

std::optional<int64_t> literalSizeBits(const TName& name) {
  const Id* id = std::get_if<Id>(&name);
  if (!id || id->name.empty() || id->name[0] != '#') return std::nullopt;
  return std::stoll(id->name.substr(1));
}

}  // namespace TypeDefs
