// The number of variables that matching an expression as a pattern binds.
#pragma once

#include <cstdint>

#include "syntax/absyn.h"

namespace AbsSyn {

// Counts the identifiers of e that are neither generated nor constructor names
// (nor empty); applied names, as-names and let declarations are not counted,
// and a case counts the patterns of all its rules.
int64_t maxVars(const ExpP& e);

}  // namespace AbsSyn
