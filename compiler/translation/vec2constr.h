// Vector constants as applications of the one constructor of their
// generated vector type (?V3_1int of ?vector3_1int), in let-normal form.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

// The sizes that lead a vector type's arguments and its one base type.
std::pair<std::vector<int64_t>, TypeDefs::TypeP> ffV(const std::vector<TypeDefs::TypeP>& args);

// The constructor of the reduced vector type ty applied to the elements,
// in their order and whatever their number; env is not read.
AbsSyn::ExpP vec2constr(const Typing::TEnv& env, const TypeDefs::TypeP& ty, const AbsSyn::Exps& elements);

}  // namespace Trafos
