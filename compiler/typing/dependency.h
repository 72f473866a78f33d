// Dependency analysis of declarations: the services on patterns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "syntax/absyn.h"

namespace Typing {

// Whether an identifier pattern names something other than a variable.
using ExcludedFn = std::function<bool(const std::string&)>;

// The variables that the patterns bind, in order and with repetitions;
// identifier patterns named in excluded are left out (as-names never are).
AbsSyn::Names usedNames(const AbsSyn::Names& excluded, const AbsSyn::Exps& patterns);
AbsSyn::Names usedNamesExcept(const ExcludedFn& excluded, const AbsSyn::Exps& patterns);
// The largest number of distinct variables that the patterns of one clause
// bind (the size of the frame the clauses share); 0 for no clauses.
int64_t usedNamesBy(const ExcludedFn& excluded, const std::vector<AbsSyn::Clause>& clauses);

}  // namespace Typing
