// The clauses of a function: all typed against the same argument types, the
// types of their bodies unified.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// The function's type (not generalised) and the typed clauses. Each clause
// is typed in a scope of its own; the first clause fixes the number of
// arguments. With a declared type (a fresh instance of the function's
// signature), the arguments start from its argument types.
std::pair<TypeDefs::TypeP, std::vector<AbsSyn::Clause>> tcFunAlts(
    TcM& m, const std::vector<AbsSyn::Clause>& alts, const std::optional<TypeDefs::TypeP>& declared = std::nullopt);

}  // namespace Typing
