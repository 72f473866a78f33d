// The open size of a numeric literal: a type variable in the size place of
// the literal's type, which stands for the bits its value needs until the
// literal meets a sized type of its kind. Its name carries those bits, so
// that an open size shows as the literal's own size.
#pragma once

#include <cstdint>
#include <optional>

#include "syntax/typedefs.h"

namespace TypeDefs {

// The n-th open size, for a value of the given bits.
TName literalSizeName(int64_t bits, int64_t n);
// The bits of an open size; nothing for any other variable.
std::optional<int64_t> literalSizeBits(const TName& name);

}  // namespace TypeDefs
