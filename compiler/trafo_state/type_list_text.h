// List notation of types for the traces: "[int,bool]", "[[int],[]]".
#pragma once

#include <string>
#include <vector>

#include "syntax/typedefs.h"

namespace TraMonad {

std::string typeListText(const std::vector<TypeDefs::TypeP>& ts);
std::string typeListsText(const std::vector<std::vector<TypeDefs::TypeP>>& tss);

}  // namespace TraMonad
