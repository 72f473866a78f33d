// Values of the int, nat and word types narrower than a cell (32 bits)
// wrap at their declared size: a literal of such a type is compiled as the
// value it wraps to, and an integer operator or a conversion whose result
// has such a type is followed by Wrap. Nothing else pays for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/am_instr.h"
#include "syntax/typedefs.h"

namespace orvo {

// The Wrap for a result of type t, when t is narrower than a cell.
std::optional<AMInstr> wrapFor(const TypeDefs::TypeP& t);
// The primitives whose result is an integer of their first operand's type.
bool resultAtOperandType(const std::string& prim);
// A literal's value at its type.
int64_t literalAt(int64_t value, const std::optional<TypeDefs::TypeP>& t);

}  // namespace orvo
