// The primitive environment: the builtin names with their kinds and type
// schemes, the tables from which the type checker builds its initial
// environments. floatIndex makes float the index type of the vector and list
// builtins. Tables are constant lists; a later entry of a repeated name wins
// once a table is made into an environment.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "syntax/tc_types.h"

namespace orvo {

using KindEntries = std::vector<std::pair<std::string, Typing::GlobalKind>>;
using TypeEntries = std::vector<std::pair<std::string, Typing::TypeScheme>>;

// Sym k for each k.
std::vector<TypeDefs::TName> primSymNames(const std::vector<int64_t>& ks);
// Tvar (Sym k).
TypeDefs::TypeP primTyVarOf(int64_t k);

const KindEntries& primEnvA(bool floatIndex);
const TypeEntries& primEnvB(bool floatIndex);
// The overloaded operators, and the typed operators of int, word and float.
const TypeEntries& primOverloadedOps();
const TypeEntries& primIntOps();
const TypeEntries& primWordOps();
const TypeEntries& primFloatOps();
// The helpers that only the builtin generators introduce.
const TypeEntries& primAuxFcts();

}  // namespace orvo
