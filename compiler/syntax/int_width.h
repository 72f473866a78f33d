// The width of an int, nat or word type narrower than a cell (32 bits),
// whose values wrap at their size: two's complement for int, without sign
// for nat and word. A size that a literal took from its own value is no
// declared width: such a value computes at the cell's width.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "syntax/typedefs.h"

namespace TypeDefs {

inline constexpr int64_t cellBits = 32;

struct IntWidth {
  int64_t bits;
  bool isSigned;
  bool operator==(const IntWidth&) const = default;
};

// The width of an int, nat or word kind at a size of 1 to cellBits.
std::optional<IntWidth> widthOf(TagKind kind, int64_t size);
// The declared width of a type narrower than a cell, or none.
std::optional<IntWidth> narrowWidth(const TypeP& t);
// The value brought into the values of the width.
int64_t wrapTo(int64_t value, IntWidth w);
// A literal's value at a declared kind and size: the value it wraps to, after
// naming on stderr, at its position at, a literal that does not fit.
int64_t wrapLiteral(int64_t value, const std::string& at, TagKind kind, int64_t size);
// Whether every value of type `from` is one of type `to`, which is narrower
// than a cell.
bool holdsAll(const TypeP& to, const TypeP& from);

}  // namespace TypeDefs
