// The type-environment entries of local bindings: each FunD0 enters its
// name with the type its expression was given, monomorphic.
#pragma once

#include <string>
#include <utility>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

// The entry of one binding, not inserted; env serves the messages. Any
// declaration but a typed FunD0 stops.
std::pair<std::string, Typing::TypeScheme> extd_te(const Typing::TEnv& env, const AbsSyn::DeclP& d);
// env with the entries of the bindings in order, a later one replacing an
// earlier one of its name.
Typing::TEnv addLetBind(const Typing::TEnv& env, const AbsSyn::Decls& ds);

}  // namespace Trafos
