// Values of the int, nat and word types narrower than a cell (32 bits)
// wrap at their declared size: a literal of such a type is compiled as the
// value it wraps to, and an integer operator or a conversion whose result
// has such a type is followed by Wrap. Nothing else pays for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "backend/am_instr.h"
#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace orvo {

// The Wrap for a result of type t, when t is narrower than a cell.
std::optional<AMInstr> wrapFor(const TypeDefs::TypeP& t);
// The primitives whose result is an integer of their first operand's type.
bool resultAtOperandType(const std::string& prim);
// A literal's value at its type.
int64_t literalAt(int64_t value, const std::optional<TypeDefs::TypeP>& t);

// A value of type source as one of target, narrower than a cell, that does
// not hold every value of source: the value as an int, in a cell of its own,
// wrapped. Otherwise nothing.
AMInstrs narrowingCode(const TypeDefs::TypeP& target, const TypeDefs::TypeP& source);

// The declared types of the names with a signature among decls.
using Signatures = std::unordered_map<std::string, AbsSyn::TypeP>;
Signatures signaturesOf(const AbsSyn::Decls& decls);
// What brings a value bound to name, with arity parameters, into the
// result type of name's signature, when it was computed at another size (a
// literal's own): the value is bound as by a coercion.
AMInstrs boundCode(const Signatures& sigs, const std::string& name, size_t arity, const AbsSyn::ExpP& body);
// The same for the argument passed as parameter k (from 0) of name.
AMInstrs passedCode(const Signatures& sigs, const std::string& name, size_t k, const AbsSyn::ExpP& arg);
// An integer literal pattern p of parameter k of name as the value it wraps
// to at the parameter's type, after a warning when it does not fit.
AbsSyn::ExpP patternAt(const Signatures& sigs, const std::string& name, size_t k, const AbsSyn::ExpP& p);

}  // namespace orvo
