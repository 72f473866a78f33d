// The texts of one node that the translation's messages and traces show:
// its source position as a quoted text and its printed form.
#pragma once

#include <string>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

// "\"3:4\"", or "\"?:?\"" without a position.
std::string quotedPos(const AbsSyn::ExpP& e);
// The expression as the printer shows it under env, rendered to one text.
std::string printed(const Typing::TEnv& env, const AbsSyn::ExpP& e);
// The types, each shown by show, with separator between them.
std::string joinedTypes(const std::vector<TypeDefs::TypeP>& ts, const std::string& separator,
                        std::string (*show)(const TypeDefs::TypeP&));

}  // namespace Trafos
