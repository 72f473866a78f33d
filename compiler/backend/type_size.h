// The space of one value of a source-level type, and space amounts of the
// source in 4-byte words.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/cost.h"
#include "syntax/absyn.h"
#include "syntax/env.h"

namespace orvo {

// A union's parameters and constructors, by the union's name.
struct TypeDef {
  AbsSyn::Names params;
  std::vector<AbsSyn::Constr> constrs;
};
using TypeDefTable = Env<std::string, TypeDef>;

// The definitions of the program's union declarations; the first of a name wins.
TypeDefTable unionTypeDefs(const AbsSyn::Decls& decls);

// The size as {heap n}. A union type takes its largest constructor; a
// union met again while it is being sized (directly or through another
// union) counts as the empty tuple. Stops with "Type <name> not defined"
// or "undefined type variable <v>".
Cost typesize(const TypeDefTable& defs, const AbsSyn::TypeP& t);

// Whether a value of t may hold a closure (a function type at the top or
// inside a tuple, list, vector or union argument): its size depends on
// what the closure captured, which no type gives.
bool holdsFunction(const AbsSyn::TypeP& t);

// Units "B", " B", "KB", " KB", "MB", " MB"; stops with
// "cannot convert <n><unit> to a number of bytes" for any other.
int64_t toBytes(const AbsSyn::Amount& amount);

}  // namespace orvo
